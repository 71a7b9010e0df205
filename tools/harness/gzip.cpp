#include "harness/gzip.hpp"

#include <zlib.h>

#include "base/fatal.hpp"

namespace tivak::harness {

std::string gzip(std::string_view bytes) {
  z_stream stream{};
  // 15 window bits plus 16: the gzip wrapper instead of zlib's.
  if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) !=
      Z_OK) {
    base::fatal("gzip: zlib did not start");
  }
  std::string out(deflateBound(&stream, bytes.size()) + 32, '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  const int result = deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  if (result != Z_STREAM_END) base::fatal("gzip: zlib did not finish");
  return out;
}

}  // namespace tivak::harness
