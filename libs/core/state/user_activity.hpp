#pragma once

// What a person is doing besides being present: music, a game, or a line of words. The
// service carries it as JSON text inside a record's `activity` field, tagged by "kind".

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "base/json.hpp"

namespace tivak::core {

struct MusicActivity {
  std::string title;
  std::optional<std::string> artist;
  std::optional<std::string> app;

  static constexpr auto json_record() {
    using namespace base::json;
    using M = MusicActivity;
    return record<M>("MusicActivity", required("title", &M::title), optional("artist", &M::artist),
                     optional("app", &M::app));
  }
  friend bool operator==(const MusicActivity&, const MusicActivity&) = default;
};

struct GameActivity {
  std::string name;
  std::optional<std::string> app_id;
  std::optional<std::string> icon;
  std::optional<std::string> icon_url;

  static constexpr auto json_record() {
    using namespace base::json;
    using G = GameActivity;
    return record<G>("GameActivity", required("name", &G::name), optional("appId", &G::app_id),
                     optional("icon", &G::icon), optional("iconUrl", &G::icon_url));
  }
  friend bool operator==(const GameActivity&, const GameActivity&) = default;
};

struct WordsActivity {
  std::string text;

  static constexpr auto json_record() {
    using namespace base::json;
    return record<WordsActivity>("WordsActivity", required("text", &WordsActivity::text));
  }
  friend bool operator==(const WordsActivity&, const WordsActivity&) = default;
};

struct UserActivity {
  std::variant<MusicActivity, GameActivity, WordsActivity> kind;

  // Two activities are equal when they are of the same kind with equal texts.
  friend bool operator==(const UserActivity&, const UserActivity&) = default;

  // The activity a record's text holds: an object with "kind" ("music", "game" or "words")
  // among the kind's keys, or an array of the kind word and the fields by position, with only
  // white space after it. None when the text is absent or does not read; the reason is dropped.
  static std::optional<UserActivity> from_json(std::optional<std::string_view> text);
};

// Reading the tagged JSON form (text road only: activities only ever arrive as text).
struct UserActivityCodec {
  static bool read(base::json::TextReader& r, UserActivity& out);
};

}  // namespace tivak::core
