// Reports to the service's support.

#include "api/api/social/wisp_report.hpp"
#include "core/api_rest/client_rest/client_rest.hpp"

namespace tivak::core {

Rest<void> ClientRest::report_wisp(std::string wisp, std::string reason, std::string comment) {
  return api::report_wisp(client_, std::move(wisp), std::move(reason), std::move(comment));
}

}  // namespace tivak::core
