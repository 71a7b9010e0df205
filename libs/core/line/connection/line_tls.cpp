#include "core/line/connection/line_tls.hpp"

#include <fmt/format.h>

namespace tivak::core::line {

std::expected<std::shared_ptr<boost::asio::ssl::context>, std::string> make_line_tls(
    const std::optional<std::string>& ca_file) {
  namespace ssl = boost::asio::ssl;
  auto context = std::make_shared<ssl::context>(ssl::context::tls_client);
  boost::system::error_code error;
  context->set_options(ssl::context::default_workarounds | ssl::context::no_sslv2 |
                           ssl::context::no_sslv3 | ssl::context::no_tlsv1 |
                           ssl::context::no_tlsv1_1,
                       error);
  if (!error) {
    if (ca_file) {
      context->load_verify_file(*ca_file, error);
    } else {
      context->set_default_verify_paths(error);
    }
  }
  if (!error) context->set_verify_mode(ssl::verify_peer, error);
  if (error) return std::unexpected(fmt::format("the TLS settings: {}", error.message()));
  return context;
}

}  // namespace tivak::core::line
