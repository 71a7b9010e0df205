#include "core/presence/os/linux/mpris_players.hpp"

#include <dlfcn.h>
#include <systemd/sd-bus.h>

#include <cstring>
#include <string_view>

#include "base/log/logger.hpp"

namespace tivak::core {
namespace {

constexpr std::string_view kTarget = "tivak_core::presence";
constexpr const char* kPath = "/org/mpris/MediaPlayer2";
constexpr const char* kPlayer = "org.mpris.MediaPlayer2.Player";
constexpr const char* kRoot = "org.mpris.MediaPlayer2";

// The few sd-bus calls used, taken from the library at run time.
struct SdBus {
  void* library = nullptr;
  decltype(&sd_bus_open_user) open_user = nullptr;
  decltype(&sd_bus_set_method_call_timeout) set_timeout = nullptr;
  decltype(&sd_bus_flush_close_unref) close = nullptr;
  decltype(&sd_bus_call_method) call_method = nullptr;
  decltype(&sd_bus_get_property) get_property = nullptr;
  decltype(&sd_bus_message_read) read = nullptr;
  decltype(&sd_bus_message_enter_container) enter = nullptr;
  decltype(&sd_bus_message_exit_container) exit = nullptr;
  decltype(&sd_bus_message_peek_type) peek = nullptr;
  decltype(&sd_bus_message_skip) skip = nullptr;
  decltype(&sd_bus_message_unref) unref = nullptr;
  decltype(&sd_bus_error_free) error_free = nullptr;

  static std::unique_ptr<SdBus> load() {
    void* library = ::dlopen("libsystemd.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!library) return nullptr;
    auto bus = std::make_unique<SdBus>();
    bus->library = library;
    const auto take = [&](auto& slot, const char* name) {
      slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(::dlsym(library, name));
      return slot != nullptr;
    };
    const bool all =
        take(bus->open_user, "sd_bus_open_user") &&
        take(bus->set_timeout, "sd_bus_set_method_call_timeout") &&
        take(bus->close, "sd_bus_flush_close_unref") &&
        take(bus->call_method, "sd_bus_call_method") &&
        take(bus->get_property, "sd_bus_get_property") && take(bus->read, "sd_bus_message_read") &&
        take(bus->enter, "sd_bus_message_enter_container") &&
        take(bus->exit, "sd_bus_message_exit_container") &&
        take(bus->peek, "sd_bus_message_peek_type") && take(bus->skip, "sd_bus_message_skip") &&
        take(bus->unref, "sd_bus_message_unref") && take(bus->error_free, "sd_bus_error_free");
    if (!all) {
      ::dlclose(library);
      return nullptr;
    }
    return bus;
  }
  ~SdBus() {
    if (library) ::dlclose(library);
  }
};

}  // namespace

struct MprisPlayers::Bus {
  std::unique_ptr<SdBus> api;
  sd_bus* bus = nullptr;

  ~Bus() {
    if (bus) api->close(bus);
  }

  struct Unref {
    const SdBus* api;
    void operator()(sd_bus_message* message) const { api->unref(message); }
  };
  using Reply = std::unique_ptr<sd_bus_message, Unref>;

  // An error that frees itself; it is only ever looked at to be dropped.
  struct Error {
    const SdBus* api;
    sd_bus_error error = SD_BUS_ERROR_NULL;
    explicit Error(const SdBus* bus_api) : api(bus_api) {}
    Error(const Error&) = delete;
    Error& operator=(const Error&) = delete;
    ~Error() { api->error_free(&error); }
  };

  // The property's value entered as `type`; none when the player does not answer.
  Reply property(const std::string& player, const char* interface, const char* name,
                 const char* type) {
    Error error(api.get());
    sd_bus_message* message = nullptr;
    const int done = api->get_property(bus, player.c_str(), kPath, interface, name, &error.error,
                                       &message, type);
    Reply reply(message, Unref{api.get()});
    if (done < 0) reply.reset();
    return reply;
  }

  std::optional<std::string> string_property(const std::string& player, const char* interface,
                                             const char* name) {
    const Reply reply = property(player, interface, name, "s");
    const char* text = nullptr;
    if (!reply || api->read(reply.get(), "s", &text) < 0 || !text) return std::nullopt;
    return std::string(text);
  }

  // A variant holding a string or a list of strings.
  std::vector<std::string> strings_in_variant(sd_bus_message* message) {
    std::vector<std::string> out;
    char type = 0;
    const char* contents = nullptr;
    if (api->peek(message, &type, &contents) < 0 || type != 'v' || !contents) {
      api->skip(message, nullptr);
      return out;
    }
    const std::string inner = contents;
    if (inner != "s" && inner != "as") {
      api->skip(message, "v");
      return out;
    }
    if (api->enter(message, 'v', inner.c_str()) < 0) return out;
    const bool list = inner == "as";
    if (!list || api->enter(message, 'a', "s") >= 0) {
      const char* text = nullptr;
      while (api->read(message, "s", &text) > 0) {
        if (text) out.emplace_back(text);
        if (!list) break;
      }
      if (list) api->exit(message);
    }
    api->exit(message);
    return out;
  }
};

MprisPlayers::MprisPlayers(std::chrono::milliseconds timeout) {
  auto api = SdBus::load();
  if (!api) {
    base::log::debug(kTarget, "no sd-bus library; no music is read");
    return;
  }
  sd_bus* bus = nullptr;
  if (api->open_user(&bus) < 0 || !bus) {
    base::log::debug(kTarget, "no session bus; no music is read");
    return;
  }
  api->set_timeout(bus, static_cast<std::uint64_t>(timeout.count()) * 1000);
  bus_ = std::make_unique<Bus>();
  bus_->api = std::move(api);
  bus_->bus = bus;
}

MprisPlayers::~MprisPlayers() = default;

std::vector<std::string> MprisPlayers::players() {
  std::vector<std::string> names;
  if (!bus_) return names;
  Bus::Error error(bus_->api.get());
  sd_bus_message* message = nullptr;
  const int done =
      bus_->api->call_method(bus_->bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                             "org.freedesktop.DBus", "ListNames", &error.error, &message, "");
  const Bus::Reply reply(message, Bus::Unref{bus_->api.get()});
  if (done < 0 || !reply) return names;
  if (bus_->api->enter(reply.get(), 'a', "s") < 0) return names;
  const char* name = nullptr;
  while (bus_->api->read(reply.get(), "s", &name) > 0) {
    if (name && std::string_view(name).starts_with("org.mpris.MediaPlayer2.")) {
      names.emplace_back(name);
    }
  }
  return names;
}

PlayerTrack MprisPlayers::track(const std::string& player) {
  PlayerTrack track;
  if (!bus_) return track;
  track.status = bus_->string_property(player, kPlayer, "PlaybackStatus");
  if (track.status != "Playing") return track;
  const Bus::Reply reply = bus_->property(player, kPlayer, "Metadata", "a{sv}");
  if (!reply) return track;
  sd_bus_message* message = reply.get();
  const SdBus& api = *bus_->api;
  if (api.enter(message, 'a', "{sv}") < 0) return track;
  while (api.enter(message, 'e', "sv") > 0) {
    const char* key = nullptr;
    if (api.read(message, "s", &key) < 0 || !key) break;
    const std::string_view field(key);
    if (field == "xesam:title") {
      auto texts = bus_->strings_in_variant(message);
      if (!texts.empty()) track.title = std::move(texts.front());
    } else if (field == "xesam:artist") {
      track.artists = bus_->strings_in_variant(message);
    } else {
      api.skip(message, "v");
    }
    api.exit(message);
  }
  return track;
}

std::optional<std::string> MprisPlayers::identity(const std::string& player) {
  if (!bus_) return std::nullopt;
  return bus_->string_property(player, kRoot, "Identity");
}

}  // namespace tivak::core
