#pragma once

// The service moved a voice client or a call, put the user out of voice, or announced an
// update.

#include <optional>
#include <string>

#include "base/json.hpp"
#include "core/line/records/seats.hpp"

namespace tivak::core::line {

namespace json = base::json;
using base::Uuid;

// "voice.moved": `client` names which of the user's voice clients moves to `seat`.
struct VoiceMoved {
  std::string client;
  Seat seat;

  static constexpr auto json_record() {
    using namespace base::json;
    return record<VoiceMoved>("VoiceMoved", required("client", &VoiceMoved::client),
                              required("seat", &VoiceMoved::seat));
  }
  friend bool operator==(const VoiceMoved&, const VoiceMoved&) = default;
};

// "voice.out": no channel means whatever channel the client is in voice in.
struct VoiceOut {
  std::optional<Uuid> channel;

  static constexpr auto json_record() {
    using namespace base::json;
    return record<VoiceOut>("VoiceOut", optional_defaulted("channel", &VoiceOut::channel));
  }
  friend bool operator==(const VoiceOut&, const VoiceOut&) = default;
};

// "call.moved": the call of `from` now lives in `to`.
struct CallMoved {
  Uuid from;
  Uuid to;

  static constexpr auto json_record() {
    using namespace base::json;
    return record<CallMoved>("CallMoved", required("from", &CallMoved::from),
                             required("to", &CallMoved::to));
  }
  friend bool operator==(const CallMoved&, const CallMoved&) = default;
};

// "update": read and not kept; the state only counts it.
struct Update {
  std::string version;

  static constexpr auto json_record() {
    using namespace base::json;
    return record<Update>("Update", required("version", &Update::version));
  }
  friend bool operator==(const Update&, const Update&) = default;
};

}  // namespace tivak::core::line
