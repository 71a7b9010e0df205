#pragma once

// The scenario file of `tivak-harness`: what the service answers, as JSON.
//
//   {
//     "signIn": {"userId": "…", "username": "ada", "password": "…", "refreshToken": "…"},
//     "answers": [
//       {"method": "GET", "path": "/api/bootstrap", "body": {"…": "…"}, "needsToken": true},
//       {"method": "GET", "path": "/api/x", "status": 503, "headers": {"Retry-After": "2"},
//        "times": 1},
//       {"method": "GET", "path": "/api/y", "bodyText": "not json", "delayMs": 100, "gzip": true}
//     ],
//     "websocket": {"greeting": [{"op": "hello"}]}
//   }
//
// "body" is served exactly as written in the file (application/json unless the headers say
// otherwise), "bodyText" as the text it holds (text/plain unless told).

#include <expected>
#include <string>
#include <string_view>

namespace tivak::harness {

class Service;

// Scripts `service` from the scenario text; an error names what does not read.
std::expected<void, std::string> load_scenario(Service& service, std::string_view text);

}  // namespace tivak::harness
