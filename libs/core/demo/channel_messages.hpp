#pragma once

// The histories the demo answers serve for the channels besides general: "clips" with every
// kind of link preview, Night Owls' "chat", "farm-talk", the DM with bo and the group
// "squad".

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/json.hpp"
#include "core/records/chat_message.hpp"

namespace tivak::core::demo::seed {

ChatMessage message(std::uint64_t number, std::string_view channel_id, std::string_view author,
                    std::string_view text, std::int64_t seconds);
std::vector<base::json::Value> link_previews();
std::vector<std::pair<std::string, std::vector<ChatMessage>>> channel_messages();

}  // namespace tivak::core::demo::seed
