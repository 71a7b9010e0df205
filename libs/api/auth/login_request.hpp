#pragma once

// The body of a sign-in with a user name and password.

#include <string>

#include "base/json.hpp"

namespace tivak::api {

struct LoginRequest {
  std::string username;
  std::string password;
  std::string device_name;  // the configuration's platform text

  static constexpr auto json_record() {
    using namespace base::json;
    using L = LoginRequest;
    return record<L>("LoginRequest", required("username", &L::username),
                     required("password", &L::password), required("deviceName", &L::device_name));
  }
};

}  // namespace tivak::api
