#pragma once

// Wisp commands in flight, the open form sheet with unsent inputs, and a wisp waiting for the
// user's approval. The wisp code fills them.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/json.hpp"
#include "core/line/records/wisp/form_value.hpp"
#include "core/state/ordered_text_map.hpp"
#include "core/state/text_sets.hpp"

namespace tivak::core {

struct WispRun {
  std::string id;
  std::string channel_id;
  std::string wisp_id;
  std::string wisp_name;
  std::optional<std::string> command;
  std::optional<std::string> message;  // the message whose card or form started the run
  std::optional<std::string> action;
  std::int64_t expires_at = 0;  // milliseconds since 1970
  bool answered = false;
};

struct Press {
  std::optional<bool> on;
  bool recounted = false;
};

// The runs waited for under one message, and the card actions being pressed there.
struct RunLine {
  std::vector<WispRun> runs;
  std::map<std::string, Press> pressing;
};

struct WispRuns {
  TextHashMap<WispRun> runs;
  TextHashMap<RunLine> lines;  // message id -> its line
  StampMap early;              // run id -> when an answer came before the run was known
};

struct OpenForm {
  std::string channel_id;
  std::string form_id;
};

struct FormDraft {
  TextHashMap<line::FormValue> values;
  std::vector<std::string> changed;
};

struct WispSheet {
  std::optional<OpenForm> open;
  TextHashMap<FormDraft> inputs;
};

struct WispApprovalState {
  std::optional<std::string> wisp_id;
  std::optional<base::json::Value> wisp;
  std::optional<std::string> failed;
  bool gone = false;
  std::optional<std::vector<std::string>> server_ids;
  bool approving = false;
  std::optional<std::string> refusal;
};

}  // namespace tivak::core
