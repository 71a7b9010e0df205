#pragma once

// The user's shared clips: the upload (begin, the bytes to storage, the commit), the list,
// the quota, the deletion and the download of a clip's video.

#include <string>
#include <vector>

#include "api/api/clips/clip.hpp"
#include "api/api/clips/clip_upload.hpp"
#include "api/client/api_client.hpp"

namespace tivak::api::clips {

ApiOperation<ClipDto> upload_clip(ApiClient client, ClipUpload clip);
ApiOperation<std::vector<ClipDto>> list_clips(ApiClient client);
ApiOperation<ClipQuotaDto> clip_quota(ApiClient client);
ApiOperation<void> delete_clip(ApiClient client, std::string clip);
// The video at a full address that the service gave (https only), fetched without the token.
ApiOperation<std::string> fetch_clip(ApiClient client, std::string address);

// The commit's duration: the shortest decimal that reads back to the same value, never in
// exponent form (30 for 30.0, 12.25 for 12.25).
std::string duration_text(double seconds);

}  // namespace tivak::api::clips
