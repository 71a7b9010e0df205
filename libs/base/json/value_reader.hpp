#pragma once

#include <string>
#include <string_view>

#include "base/json/describe.hpp"
#include "base/json/error.hpp"
#include "base/json/value.hpp"

namespace tivak::base::json {

// Keeps the first failure met while reading records from parsed values (no positions).
class ValueReader {
 public:
  bool fail(std::string message) {
    if (!failed_) {
      failed_ = true;
      error_.message = std::move(message);
    }
    return false;
  }
  bool invalid_type(const Value& found, std::string_view expected) {
    return fail(json::invalid_type(describe(found), expected));
  }
  bool failed() const { return failed_; }
  const Error& error() const { return error_; }
  Error take_error() { return std::move(error_); }

 private:
  bool failed_ = false;
  Error error_;
};

}  // namespace tivak::base::json
