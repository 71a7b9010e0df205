#pragma once

// The core's record of what deleting the account would remove and what stands in its way.

#include "api/api/account/delete_preview.hpp"

namespace tivak::core {

// The service's answer is already the core's record.
using DeleteAccountPreview = api::DeleteAccountPreview;

}  // namespace tivak::core
