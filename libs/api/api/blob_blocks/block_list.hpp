#pragma once

// The pieces of a block upload to a pre-signed storage link: the query of each block and of the
// commit, and the commit's list of blocks.

#include <string>
#include <string_view>
#include <vector>

namespace tivak::api::blob_blocks {

// The commit body: the XML declaration, then <BlockList> with one <Latest> per id, in order,
// on one line. The ids are Base64 texts and go in as they are.
std::string block_list_body(const std::vector<std::string>& ids);

// The link with the query added after "?", or after "&" when the link has a "?" already.
std::string with_query(std::string_view link, std::string_view query);

}  // namespace tivak::api::blob_blocks
