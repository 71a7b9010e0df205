#pragma once

// How a message's line embeds and files are kept in the stored message.

#include <vector>

#include "base/json.hpp"
#include "core/line/records/attachments.hpp"
#include "core/line/records/embeds.hpp"
#include "core/records/attachment.hpp"

namespace tivak::core {

// The JSON object a message keeps for an embed: "url" and "host", then each optional key the
// embed has, in a fixed order.
base::json::Value embed_to_value(const line::Embed& embed);
std::vector<base::json::Value> embeds_to_values(const std::vector<line::Embed>& embeds);

// The message's attachment records: the id as UUID text, the expiry in display form.
std::vector<Attachment> attachments_from_files(const std::vector<line::File>& files);

}  // namespace tivak::core
