#pragma once

// The terms, feedback and pulse calls, and the calls on the signed-in user's own account:
// the lurking switch, the data export, the deletion preview and the deletion.

#include <cstdint>
#include <optional>
#include <string>

#include "api/api/account/delete_preview.hpp"
#include "api/client/api_client.hpp"
#include "base/json.hpp"

namespace tivak::api::account {

// The terms document as HTML.
ApiOperation<std::string> terms(ApiClient client);
ApiOperation<void> accept_terms(ApiClient client);
// `kind` "bug", "praise" or "other" as written; any other text sends "idea".
ApiOperation<void> submit_feedback(ApiClient client, std::string kind, std::string message,
                                   std::string app_version, std::string platform);
ApiOperation<void> submit_call_feedback(ApiClient client, std::uint8_t rating, std::string message,
                                        std::string app_version, std::string platform,
                                        std::string channel, base::json::Value telemetry);
ApiOperation<bool> pulse_due(ApiClient client);
ApiOperation<void> submit_pulse(ApiClient client, std::optional<std::uint8_t> rating,
                                std::string message, std::string app_version, std::string platform);

// Whether others may lurk the user's streams; true when the service does not say.
ApiOperation<bool> allow_lurking(ApiClient client);
ApiOperation<void> set_allow_lurking(ApiClient client, bool allow);
ApiOperation<void> request_data_export(ApiClient client);
ApiOperation<DeleteAccountPreview> delete_preview(ApiClient client);
ApiOperation<void> delete_my_account(ApiClient client);

}  // namespace tivak::api::account
