#include "core/line/client_frame.hpp"

#include "core/line/frame.hpp"

namespace tivak::core::line {
namespace {

void write_hello(json::Writer& w, const ClientFrame::Hello& hello) {
  w.begin_object();
  w.key("t");
  w.string("hello");
  w.key("v");
  w.u64(kProtocolVersion);
  if (!hello.r.empty()) {
    w.key("r");
    json::Codec<json::OrderedMap<std::uint64_t, std::uint64_t>>::write(w, hello.r);
  }
  if (hello.e) {
    w.key("e");
    w.string(*hello.e);
  }
  if (hello.w) {
    w.key("w");
    w.string(hello.w->to_string());
  }
  w.key("a");
  w.string(hello.a);
  w.key("f");
  w.u64(hello.f);
  if (hello.slice) {
    w.key("slice");
    w.u64(*hello.slice);
  }
  w.end_object();
}

void write_request(json::Writer& w, const ClientFrame::Request& request) {
  w.begin_object();
  if (request.i) {
    w.key("i");
    w.u64(*request.i);
  }
  w.key("t");
  w.string(request.t);
  w.key("d");
  w.value(request.d);
  w.end_object();
}

}  // namespace

std::optional<Uuid> viewed_channel(std::string_view text) {
  if (auto id = Uuid::parse(text)) return *id;
  return std::nullopt;
}

std::string Frame::write(const ClientFrame& frame) {
  std::string out;
  out.reserve(128);
  json::Writer w(out);
  struct Visit {
    json::Writer& w;
    void operator()(const ClientFrame::Hello& hello) const { write_hello(w, hello); }
    void operator()(const ClientFrame::Moved&) const {
      w.begin_object();
      w.key("t");
      w.string("moved");
      w.end_object();
    }
    void operator()(const ClientFrame::Request& request) const { write_request(w, request); }
  };
  std::visit(Visit{w}, frame.frame);
  return out;
}

}  // namespace tivak::core::line
