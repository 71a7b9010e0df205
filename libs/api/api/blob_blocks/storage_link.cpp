#include "api/api/blob_blocks/storage_link.hpp"

#include <algorithm>
#include <cctype>

namespace tivak::api::blob_blocks {
namespace {

std::string lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// The host of an absolute address: after "://" and any user part, up to the port, path,
// query or fragment.
std::string host_of(std::string_view rest) {
  const auto end = rest.find_first_of("/?#");
  std::string_view authority = rest.substr(0, end);
  if (const auto at = authority.rfind('@'); at != std::string_view::npos) {
    authority.remove_prefix(at + 1);
  }
  if (authority.starts_with('[')) {
    const auto close = authority.find(']');
    return lower(
        authority.substr(0, close == std::string_view::npos ? authority.size() : close + 1));
  }
  return lower(authority.substr(0, authority.find(':')));
}

bool loopback(std::string_view host) {
  if (host == "localhost" || host == "[::1]") return true;
  if (!host.starts_with("127.")) return false;
  return std::all_of(host.begin(), host.end(),
                     [](char c) { return c == '.' || (c >= '0' && c <= '9'); });
}

}  // namespace

std::optional<std::string> storage_link_refusal(std::string_view url) {
  const auto colon = url.find("://");
  if (colon == std::string_view::npos) return "the address is not absolute";
  const std::string scheme = lower(url.substr(0, colon));
  const std::string host = host_of(url.substr(colon + 3));
  if (host.empty()) return "the address names no host";
  if (scheme == "https") return std::nullopt;
  if (scheme == "http" && loopback(host)) return std::nullopt;
  return "only https addresses are used for files";
}

}  // namespace tivak::api::blob_blocks
