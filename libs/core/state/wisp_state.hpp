#pragma once

// Wisp commands in flight, the open form sheet with unsent inputs, and a wisp waiting for the
// user's approval. The wisp code fills them.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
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

  friend bool operator==(const OpenForm&, const OpenForm&) = default;
};

// A user's answer to one form field while the form is filled in: a text, the picked choices,
// or a yes/no flag.
struct Answer {
  std::variant<std::string, std::vector<std::string>, bool> value;

  static Answer text(std::string text) { return {std::move(text)}; }
  static Answer list(std::vector<std::string> items) { return {std::move(items)}; }
  static Answer flag(bool on) { return {on}; }
  const std::string* as_text() const { return std::get_if<std::string>(&value); }
  const std::vector<std::string>* as_list() const {
    return std::get_if<std::vector<std::string>>(&value);
  }
  const bool* as_flag() const { return std::get_if<bool>(&value); }

  friend bool operator==(const Answer&, const Answer&) = default;
};

// The answers of one form message, and the fields the user has set, in the order first set.
struct FormValues {
  TextHashMap<Answer> inputs;
  std::vector<std::string> changed;

  friend bool operator==(const FormValues&, const FormValues&) = default;
};

// The form store: the one open form sheet and the drafts by form message id.
struct WispSheet {
  std::optional<OpenForm> open;
  TextHashMap<FormValues> drafts;
};
using FormStore = WispSheet;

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
