#pragma once

// Call links: the code of a call, taking a link, and the preview of where a link leads. Codes
// travel percent-encoded as one path segment.

#include <string>

#include "api/api/call_links/call_link_records.hpp"
#include "api/client/api_client.hpp"

namespace tivak::api::call_links {

ApiOperation<std::string> call_link(ApiClient client, std::string call);
ApiOperation<CallLinkTaken> take_call_link(ApiClient client, std::string code);
ApiOperation<CallLinkPreview> call_link_preview(ApiClient client, std::string code);

}  // namespace tivak::api::call_links
