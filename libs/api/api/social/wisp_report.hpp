#pragma once

// Reporting a wisp to the service's support.

#include <string>

#include "api/client/api_client.hpp"
#include "base/json.hpp"

namespace tivak::api {

struct WispReport {
  std::string wisp_id;
  std::string reason;
  std::string comment;

  static constexpr auto json_record() {
    using namespace base::json;
    using W = WispReport;
    return record<W>("WispReport", required("wispId", &W::wisp_id), required("reason", &W::reason),
                     required("comment", &W::comment));
  }
};

// The id the service gives a report.
struct ReportId {
  std::string id;

  static constexpr auto json_record() {
    using namespace base::json;
    return record<ReportId>("ReportId", required("id", &ReportId::id));
  }
};

// The report's id is read and dropped; refusals carry "net.social.reportWisp".
ApiOperation<void> report_wisp(const ApiClient& client, std::string wisp_id, std::string reason,
                               std::string comment);

}  // namespace tivak::api
