#pragma once

#include <string>
#include <vector>

#include "base/json.hpp"

namespace tivak::core {

// One audio input or output. `is_default` keeps its snake-case key: scripts read it so.
struct AudioDevice {
  std::string id;
  std::string name;
  bool is_default = false;

  static constexpr auto json_record() {
    using namespace tivak::base::json;
    return record<AudioDevice>("AudioDevice", required("id", &AudioDevice::id),
                               required("name", &AudioDevice::name),
                               defaulted("is_default", &AudioDevice::is_default));
  }
  friend bool operator==(const AudioDevice&, const AudioDevice&) = default;
};

// The audio inputs and outputs, in the one object the device listing prints.
struct AudioDeviceLists {
  std::vector<AudioDevice> inputs;
  std::vector<AudioDevice> outputs;

  static constexpr auto json_record() {
    using namespace tivak::base::json;
    return record<AudioDeviceLists>("AudioDeviceLists",
                                    defaulted("inputs", &AudioDeviceLists::inputs),
                                    defaulted("outputs", &AudioDeviceLists::outputs));
  }
  friend bool operator==(const AudioDeviceLists&, const AudioDeviceLists&) = default;
};

}  // namespace tivak::core
