#pragma once

// The signed-in user's own profile (nickname, status, colours, avatar, banner, default
// avatars) and other users' public profiles.

#include <optional>
#include <string>
#include <vector>

#include "api/api/profile/public_user_profile.hpp"
#include "api/api/profile/user_profile.hpp"
#include "api/client/api_client.hpp"
#include "api/upload/file_form.hpp"

namespace tivak::api::profile {

// An absent text is sent as null, an empty one as an empty string.
ApiOperation<UserProfile> update_nickname(ApiClient client, std::optional<std::string> nickname);
ApiOperation<UserProfile> update_status(ApiClient client, std::optional<std::string> status);
ApiOperation<UserProfile> update_colors(ApiClient client, std::optional<std::string> banner_color,
                                        std::optional<std::string> avatar_color);
ApiOperation<PublicUserProfile> public_profile(ApiClient client, std::string user);

// The part "file", then "bannerColor" when a colour that is not empty is given.
ApiOperation<UserProfile> upload_avatar(ApiClient client, upload::UploadFile picture,
                                        std::optional<std::string> banner_color);
ApiOperation<UserProfile> upload_banner(ApiClient client, upload::UploadFile picture);
ApiOperation<UserProfile> set_default_avatar(ApiClient client, std::string url);
ApiOperation<std::vector<std::string>> default_avatars(ApiClient client);

}  // namespace tivak::api::profile
