#include "api/api/profile/profile_calls.hpp"

#include "api/api/uploads/upload_form.hpp"
#include "api/client/answer_reading.hpp"

namespace tivak::api::profile {
namespace {

using http::Method;

struct Nickname {
  std::optional<std::string> nickname;
  static constexpr auto json_record() {
    using namespace base::json;
    return record<Nickname>("Nickname", optional("nickname", &Nickname::nickname));
  }
};

struct Status {
  std::optional<std::string> status;
  static constexpr auto json_record() {
    using namespace base::json;
    return record<Status>("Status", optional("status", &Status::status));
  }
};

struct Colors {
  std::optional<std::string> banner_color;
  std::optional<std::string> avatar_color;
  static constexpr auto json_record() {
    using namespace base::json;
    return record<Colors>("Colors", optional("bannerColor", &Colors::banner_color),
                          optional("avatarColor", &Colors::avatar_color));
  }
};

struct DefaultAvatar {
  std::string url;
  static constexpr auto json_record() {
    using namespace base::json;
    return record<DefaultAvatar>("DefaultAvatar", required("url", &DefaultAvatar::url));
  }
};

}  // namespace

ApiOperation<UserProfile> update_nickname(ApiClient client, std::optional<std::string> nickname) {
  auto request = ApiRequest::make(Method::patch, "/api/users/me/nickname");
  request.with_json(Nickname{std::move(nickname)});
  return call_json<UserProfile>(std::move(client), std::move(request),
                                "net.profile.updateNickname");
}

ApiOperation<UserProfile> update_status(ApiClient client, std::optional<std::string> status) {
  auto request = ApiRequest::make(Method::patch, "/api/users/me/status");
  request.with_json(Status{std::move(status)});
  return call_json<UserProfile>(std::move(client), std::move(request), "net.profile.updateStatus");
}

ApiOperation<UserProfile> update_colors(ApiClient client, std::optional<std::string> banner_color,
                                        std::optional<std::string> avatar_color) {
  auto request = ApiRequest::make(Method::patch, "/api/users/me/colors");
  request.with_json(Colors{std::move(banner_color), std::move(avatar_color)});
  return call_json<UserProfile>(std::move(client), std::move(request));
}

ApiOperation<PublicUserProfile> public_profile(ApiClient client, std::string user) {
  auto path = api_path("/api/users/{}", user);
  if (!path) co_return std::unexpected(failure_of(std::move(path.error()), {}));
  auto request = ApiRequest::make(Method::get, std::move(*path));
  co_return co_await call_json<PublicUserProfile>(std::move(client), std::move(request));
}

ApiOperation<UserProfile> upload_avatar(ApiClient client, upload::UploadFile picture,
                                        std::optional<std::string> banner_color) {
  auto form = upload::file_form(std::move(picture));
  if (!form) co_return std::unexpected(failure_of(std::move(form.error()), {}));
  if (banner_color && !banner_color->empty()) {
    form->parts.push_back(
        http::FormPart{"bannerColor", std::move(*banner_color), std::nullopt, std::nullopt});
  }
  auto sending = upload::upload_form<UserProfile>(std::move(client), "/api/users/me/avatar",
                                                  std::move(*form), "net.profile.uploadAvatar");
  co_return co_await std::move(sending);
}

ApiOperation<UserProfile> upload_banner(ApiClient client, upload::UploadFile picture) {
  auto form = upload::file_form(std::move(picture));
  if (!form) co_return std::unexpected(failure_of(std::move(form.error()), {}));
  auto sending = upload::upload_form<UserProfile>(std::move(client), "/api/users/me/banner",
                                                  std::move(*form), "net.profile.uploadBanner");
  co_return co_await std::move(sending);
}

ApiOperation<UserProfile> set_default_avatar(ApiClient client, std::string url) {
  auto request = ApiRequest::make(Method::patch, "/api/users/me/avatar/default");
  request.with_json(DefaultAvatar{std::move(url)});
  return call_json<UserProfile>(std::move(client), std::move(request),
                                "net.profile.setDefaultAvatar");
}

ApiOperation<std::vector<std::string>> default_avatars(ApiClient client) {
  return call_json<std::vector<std::string>>(
      std::move(client), ApiRequest::make(Method::get, "/api/users/default-avatars"));
}

}  // namespace tivak::api::profile
