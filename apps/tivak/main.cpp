#include "tivak/entry/start.hpp"

int main(int argc, char** argv) {
  tivak::app::run(argc, argv, TIVAK_VERSION);
}
