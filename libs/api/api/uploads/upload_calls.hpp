#pragma once

// Putting a file on the service for a chat channel: in blocks straight to storage (the direct
// upload, for large files), or in one multipart request (the channel file upload).

#include <string>

#include "api/api/blob_blocks/upload_source.hpp"
#include "api/api/uploads/uploaded_records.hpp"
#include "api/client/api_client.hpp"
#include "api/upload/file_form.hpp"

namespace tivak::api::uploads {

inline constexpr std::string_view kOctetStream = "application/octet-stream";

// Begin, the bytes to the storage links of the answer, commit. An absent or empty content type
// is sent as "application/octet-stream".
ApiOperation<DirectUpload> upload_direct(ApiClient client, std::string channel,
                                         std::string file_name, blob_blocks::UploadSource source,
                                         std::optional<std::string> content_type,
                                         blob_blocks::UploadProgress progress);

// The file in one request, as the part "file"; no token refresh, no second attempt.
ApiOperation<UploadedAttachment> upload_channel_file(ApiClient client, std::string channel,
                                                     upload::UploadFile file);

}  // namespace tivak::api::uploads
