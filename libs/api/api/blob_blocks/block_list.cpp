#include "api/api/blob_blocks/block_list.hpp"

namespace tivak::api::blob_blocks {

std::string block_list_body(const std::vector<std::string>& ids) {
  std::string out = R"(<?xml version="1.0" encoding="utf-8"?><BlockList>)";
  for (const auto& id : ids) {
    out += "<Latest>";
    out += id;
    out += "</Latest>";
  }
  out += "</BlockList>";
  return out;
}

std::string with_query(std::string_view link, std::string_view query) {
  std::string out(link);
  out += link.find('?') == std::string_view::npos ? '?' : '&';
  out += query;
  return out;
}

}  // namespace tivak::api::blob_blocks
