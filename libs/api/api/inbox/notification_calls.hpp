#pragma once

// The notification inbox: the list, marking read, deleting one, clearing all. No refusal
// carries an operation label.

#include <optional>
#include <string>
#include <vector>

#include "api/api/account/bootstrap_records.hpp"
#include "api/client/api_client.hpp"

namespace tivak::api::inbox {

ApiOperation<std::vector<RawNotification>> notifications(ApiClient client);
// No list sends "ids": null; an empty list an empty array.
ApiOperation<void> mark_notifications_read(ApiClient client,
                                           std::optional<std::vector<std::string>> ids);
ApiOperation<void> delete_notification(ApiClient client, std::string notification);
ApiOperation<void> clear_notifications(ApiClient client);

}  // namespace tivak::api::inbox
