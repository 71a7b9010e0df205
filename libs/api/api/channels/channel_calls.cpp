#include "api/api/channels/channel_calls.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "api/api/channels/known_access.hpp"
#include "api/client/answer_reading.hpp"
#include "base/json.hpp"

namespace tivak::api::channels {
namespace {

using http::Method;

ApiError refused(ApiFailure failure) {
  return failure_of(std::move(failure), {});
}

struct NewChannel {
  std::string name;
  std::uint8_t type = 0;
  static constexpr auto json_record() {
    using namespace base::json;
    return record<NewChannel>("NewChannel", required("name", &NewChannel::name),
                              required("type", &NewChannel::type));
  }
};

struct ChannelName {
  std::string name;
  static constexpr auto json_record() {
    using namespace base::json;
    return record<ChannelName>("ChannelName", required("name", &ChannelName::name));
  }
};

struct AccessChange {
  std::vector<std::string> channels;
  std::string access;
  std::vector<std::string> roles;
  std::vector<std::string> readers;
  static constexpr auto json_record() {
    using namespace base::json;
    using A = AccessChange;
    return record<A>("AccessChange", required("channels", &A::channels),
                     required("access", &A::access), required("roles", &A::roles),
                     required("readers", &A::readers));
  }
};

struct Speakers {
  std::optional<std::vector<std::string>> roles;
  static constexpr auto json_record() {
    using namespace base::json;
    return record<Speakers>("Speakers", optional("roles", &Speakers::roles));
  }
};

struct VoiceMove {
  std::string user_id;
  std::string target_channel_id;
  static constexpr auto json_record() {
    using namespace base::json;
    return record<VoiceMove>("VoiceMove", required("userId", &VoiceMove::user_id),
                             required("targetChannelId", &VoiceMove::target_channel_id));
  }
};

struct VoiceUser {
  std::string user_id;
  static constexpr auto json_record() {
    using namespace base::json;
    return record<VoiceUser>("VoiceUser", required("userId", &VoiceUser::user_id));
  }
};

struct Sharer {
  std::string sharer_id;
  static constexpr auto json_record() {
    using namespace base::json;
    return record<Sharer>("Sharer", required("sharerId", &Sharer::sharer_id));
  }
};

std::vector<Channel> known_access(std::vector<Channel> channels) {
  for (auto& channel : channels)
    channel = channels::known_access(std::move(channel));
  return channels;
}

}  // namespace

ApiOperation<std::vector<Channel>> server_channels(ApiClient client, std::string server) {
  auto path = api_path("/api/servers/{}/channels", server);
  if (!path) co_return std::unexpected(refused(std::move(path.error())));
  auto request = ApiRequest::make(Method::get, std::move(*path));
  auto channels = co_await call_json<std::vector<Channel>>(std::move(client), std::move(request));
  if (!channels) co_return std::unexpected(std::move(channels.error()));
  std::erase_if(*channels, [](const Channel& c) { return c.type != 0 && c.type != 1; });
  co_return known_access(std::move(*channels));
}

ApiOperation<Channel> create_channel(ApiClient client, std::string server, std::string name,
                                     std::uint8_t kind) {
  auto path = api_path("/api/servers/{}/channels", server);
  if (!path) co_return std::unexpected(refused(std::move(path.error())));
  auto request = ApiRequest::make(Method::post, std::move(*path));
  request.with_json(NewChannel{std::move(name), kind});
  co_return co_await call_json<Channel>(std::move(client), std::move(request),
                                        "net.channels.createChannel");
}

ApiOperation<Channel> update_channel(ApiClient client, std::string server, std::string channel,
                                     std::string name) {
  auto path = api_path("/api/servers/{}/channels/{}", server, channel);
  if (!path) co_return std::unexpected(refused(std::move(path.error())));
  auto request = ApiRequest::make(Method::put, std::move(*path));
  request.with_json(ChannelName{std::move(name)});
  co_return co_await call_json<Channel>(std::move(client), std::move(request),
                                        "net.channels.updateChannel");
}

ApiOperation<void> delete_channel(ApiClient client, std::string server, std::string channel) {
  auto path = api_path("/api/servers/{}/channels/{}", server, channel);
  if (!path) co_return std::unexpected(refused(std::move(path.error())));
  auto request = ApiRequest::make(Method::delete_, std::move(*path));
  co_return co_await call_discarding(std::move(client), std::move(request),
                                     "net.channels.deleteChannel");
}

ApiOperation<std::vector<Channel>> set_channel_access(ApiClient client, std::string server,
                                                      std::vector<std::string> channels,
                                                      ChannelAccessSetting access) {
  auto path = api_path("/api/servers/{}/channels/access", server);
  if (!path) co_return std::unexpected(refused(std::move(path.error())));
  auto request = ApiRequest::make(Method::put, std::move(*path));
  request.with_json(AccessChange{std::move(channels), std::move(access.access),
                                 std::move(access.roles), std::move(access.readers)});
  auto changed = co_await call_json<std::vector<Channel>>(std::move(client), std::move(request),
                                                          "net.channels.setChannelAccess");
  if (!changed) co_return std::unexpected(std::move(changed.error()));
  co_return known_access(std::move(*changed));
}

ApiOperation<Channel> set_channel_speakers(ApiClient client, std::string server,
                                           std::string channel,
                                           std::optional<std::vector<std::string>> roles) {
  auto path = api_path("/api/servers/{}/channels/{}/speakers", server, channel);
  if (!path) co_return std::unexpected(refused(std::move(path.error())));
  auto request = ApiRequest::make(Method::put, std::move(*path));
  request.with_json(Speakers{std::move(roles)});
  // Saved together with the access, under the access's label.
  auto channel_record = co_await call_json<Channel>(std::move(client), std::move(request),
                                                    "net.channels.setChannelAccess");
  if (!channel_record) co_return std::unexpected(std::move(channel_record.error()));
  co_return known_access(std::move(*channel_record));
}

ApiOperation<VoiceParticipants> voice_participants(ApiClient client, std::string server) {
  auto path = api_path("/api/servers/{}/channels/voice-participants", server);
  if (!path) co_return std::unexpected(refused(std::move(path.error())));
  auto request = ApiRequest::make(Method::get, std::move(*path));
  co_return co_await call_json<VoiceParticipants>(std::move(client), std::move(request));
}

ApiOperation<void> admin_move_voice_participant(ApiClient client, std::string server,
                                                std::string user, std::string target_channel) {
  auto path = api_path("/api/servers/{}/channels/voice-admin/move", server);
  if (!path) co_return std::unexpected(refused(std::move(path.error())));
  auto request = ApiRequest::make(Method::post, std::move(*path));
  request.with_json(VoiceMove{std::move(user), std::move(target_channel)});
  co_return co_await call_discarding(std::move(client), std::move(request),
                                     "net.channels.adminMoveVoiceParticipant");
}

ApiOperation<void> admin_disconnect_voice_participant(ApiClient client, std::string server,
                                                      std::string user) {
  auto path = api_path("/api/servers/{}/channels/voice-admin/disconnect", server);
  if (!path) co_return std::unexpected(refused(std::move(path.error())));
  auto request = ApiRequest::make(Method::post, std::move(*path));
  request.with_json(VoiceUser{std::move(user)});
  co_return co_await call_discarding(std::move(client), std::move(request),
                                     "net.channels.adminDisconnectVoiceParticipant");
}

ApiOperation<std::vector<VoiceRegion>> voice_regions(ApiClient client) {
  return call_json<std::vector<VoiceRegion>>(std::move(client),
                                             ApiRequest::make(Method::get, "/api/voice/regions"));
}

ApiOperation<LurkPass> lurk_stream(ApiClient client, std::string channel, std::string sharer) {
  auto path = api_path("/api/voice/channels/{}/lurk", channel);
  if (!path) co_return std::unexpected(refused(std::move(path.error())));
  auto request = ApiRequest::make(Method::post, std::move(*path));
  request.with_json(Sharer{std::move(sharer)});
  request.timeout = kVoiceCallTimeLimit;
  co_return co_await call_json<LurkPass>(std::move(client), std::move(request),
                                         "net.channels.lurkStream");
}

ApiOperation<void> report_voice_afk(ApiClient client) {
  auto request = ApiRequest::make(Method::post, "/api/voice/afk");
  request.timeout = kVoiceCallTimeLimit;
  return call_discarding(std::move(client), std::move(request));
}

ApiOperation<void> leave_voice_channel(ApiClient client, std::string channel) {
  auto path = api_path("/api/voice/channels/{}/leave", channel);
  if (!path) co_return std::unexpected(refused(std::move(path.error())));
  auto request = ApiRequest::make(Method::post, std::move(*path));
  request.timeout = kVoiceCallTimeLimit;
  co_return co_await call_discarding(std::move(client), std::move(request));
}

ApiOperation<void> mark_channel_read(ApiClient client, std::string channel,
                                     std::optional<std::string> up_to) {
  auto path = api_path("/api/channels/{}/read", channel);
  if (!path) co_return std::unexpected(refused(std::move(path.error())));
  if (up_to) *path += fmt::format("?upTo={}", http::encode_component(*up_to));
  auto request = ApiRequest::make(Method::put, std::move(*path));
  co_return co_await call_discarding(std::move(client), std::move(request));
}

}  // namespace tivak::api::channels
