#include <cstdio>
#include <cstring>

#include <fmt/format.h>

// The executable's entry. The command line grows with its modes; for now it answers
// --version and refuses anything else.
int main(int argc, char** argv) {
  if (argc == 2 && (std::strcmp(argv[1], "--version") == 0 || std::strcmp(argv[1], "-V") == 0)) {
    fmt::print("tivak {}\n", TIVAK_VERSION);
    return 0;
  }
  fmt::print(stderr, "tivak: usage: tivak --version\n");
  return 2;
}
