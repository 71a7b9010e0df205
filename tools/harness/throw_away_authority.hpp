#pragma once

// A fresh certificate authority and a certificate for 127.0.0.1 signed by it, made by the
// openssl command in a temporary folder that goes with the object.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <fmt/format.h>

namespace tivak::harness {

class ThrowAwayAuthority {
 public:
  ThrowAwayAuthority() {
    char pattern[] = "/tmp/tivak-tls-XXXXXX";
    if (mkdtemp(pattern) == nullptr) return;
    folder_ = pattern;
    std::ofstream(folder_ / "san.ext") << "subjectAltName=IP:127.0.0.1\n";
    const std::string script = fmt::format(
        "cd '{}' && "
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -keyout ca.key "
        "-out ca.pem -days 1 -subj '/CN=tivak test authority' && "
        "openssl req -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -keyout server.key "
        "-out server.csr -subj '/CN=127.0.0.1' && "
        "openssl x509 -req -in server.csr -CA ca.pem -CAkey ca.key -CAcreateserial -out server.pem "
        "-days 1 -extfile san.ext",
        folder_.string());
    ready_ = std::system((script + " >/dev/null 2>&1").c_str()) == 0;
  }
  ~ThrowAwayAuthority() {
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
  }
  ThrowAwayAuthority(const ThrowAwayAuthority&) = delete;
  ThrowAwayAuthority& operator=(const ThrowAwayAuthority&) = delete;

  bool ready() const { return ready_; }
  std::string file(const char* name) const { return (folder_ / name).string(); }

 private:
  std::filesystem::path folder_;
  bool ready_ = false;
};

}  // namespace tivak::harness
