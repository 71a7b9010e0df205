#include "core/line/connection/line_address.hpp"

#include <fmt/format.h>
#include <boost/url/parse.hpp>
#include <boost/url/url.hpp>

namespace tivak::core::line {

std::string line_address(std::string_view api_base, const std::optional<std::string>& gateway,
                         bool invisible) {
  std::string text;
  if (gateway) {
    text = *gateway;
  } else {
    std::string_view base = api_base;
    while (base.ends_with('/'))
      base.remove_suffix(1);
    text = fmt::format("{}/ws", base);
  }
  auto parsed = boost::urls::parse_uri(text);
  if (!parsed) parsed = boost::urls::parse_uri(api_base);
  if (!parsed) return std::string(api_base);  // the base was checked at start: not reached

  boost::urls::url address(*parsed);
  address.set_encoded_query(invisible ? "delivery=seen&presence=invisible" : "delivery=seen");
  const std::string_view scheme = address.scheme();
  address.set_scheme(scheme == "https" || scheme == "wss" ? "wss" : "ws");
  return std::string(address.buffer());
}

}  // namespace tivak::core::line
