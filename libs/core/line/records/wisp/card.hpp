#pragma once

// A wisp card: a column of blocks. A "pages" block holds pages, each holding blocks again, so
// blocks nest to any depth; the reader's nesting budget bounds it, every list, page and block
// on the way down counting one level.

#include <optional>
#include <string>
#include <vector>

#include "base/json.hpp"
#include "core/line/records/wisp/card_action.hpp"
#include "core/line/records/wisp/card_cell.hpp"
#include "core/line/records/wisp/value_set.hpp"
#include "core/line/records/wisp/wisp_number.hpp"

namespace tivak::core::line {

// One captioned value of a "fields" block.
struct CardField {
  std::string name;
  std::string value;

  static constexpr auto json_record() {
    using namespace base::json;
    return record<CardField>("CardField", required("name", &CardField::name),
                             required("value", &CardField::value));
  }
  friend bool operator==(const CardField&, const CardField&) = default;
};

// One picture.
struct CardMedia {
  std::string url;
  std::string alt;  // read and written back; no view shows it

  static constexpr auto json_record() {
    using namespace base::json;
    return record<CardMedia>("CardMedia", required("url", &CardMedia::url),
                             required("alt", &CardMedia::alt));
  }
  friend bool operator==(const CardMedia&, const CardMedia&) = default;
};

struct CardPage;

// A flat record: `type` names the kind and each kind uses a few of the other keys; a key the
// kind does not use is still held and written back.
struct CardBlock {
  CardBlockKind type;
  std::optional<std::string> key;  // what card patches address it by
  std::optional<std::string> text;
  std::optional<CardSize> size;
  std::optional<CardTone> tone;
  std::vector<CardField> fields;
  std::vector<std::vector<CardCell>> rows;
  std::optional<std::string> url;
  std::optional<std::string> alt;
  std::vector<CardMedia> items;
  std::optional<CardMedia> media;
  std::optional<CardAction> action;
  std::optional<double> value;
  std::optional<double> max;
  std::optional<std::string> label;
  std::vector<CardAction> actions;
  std::vector<CardPage> pages;

  static constexpr auto json_record() {
    using namespace base::json;
    return record<CardBlock>(
        "CardBlock", required("type", &CardBlock::type),
        optional_defaulted("key", &CardBlock::key).when_set(),
        optional_defaulted("text", &CardBlock::text).when_set(),
        optional_defaulted("size", &CardBlock::size).when_set(),
        optional_defaulted("tone", &CardBlock::tone).when_set(),
        defaulted("fields", &CardBlock::fields).when_set(),
        defaulted("rows", &CardBlock::rows).when_set(),
        optional_defaulted("url", &CardBlock::url).when_set(),
        optional_defaulted("alt", &CardBlock::alt).when_set(),
        defaulted("items", &CardBlock::items).when_set(),
        optional_defaulted("media", &CardBlock::media).when_set(),
        optional_defaulted("action", &CardBlock::action).when_set(),
        optional_defaulted<OptionalWispNumber>("value", &CardBlock::value).when_set(),
        optional_defaulted<OptionalWispNumber>("max", &CardBlock::max).when_set(),
        optional_defaulted("label", &CardBlock::label).when_set(),
        defaulted("actions", &CardBlock::actions).when_set(),
        defaulted("pages", &CardBlock::pages).when_set());
  }
  friend bool operator==(const CardBlock&, const CardBlock&) = default;

  // The written form the card views draw from; nested pages to their full depth.
  json::Value to_json() const;
};

// One page of a "pages" block; `blocks` is always written, empty or not.
struct CardPage {
  std::string label;
  std::vector<CardBlock> blocks;

  static constexpr auto json_record() {
    using namespace base::json;
    return record<CardPage>("CardPage", required("label", &CardPage::label),
                            required("blocks", &CardPage::blocks));
  }
  friend bool operator==(const CardPage&, const CardPage&) = default;
};

struct Card {
  std::optional<std::string> color;
  std::vector<CardBlock> blocks;

  static constexpr auto json_record() {
    using namespace base::json;
    return record<Card>("Card", optional_defaulted("color", &Card::color).when_set(),
                        required("blocks", &Card::blocks));
  }
  friend bool operator==(const Card&, const Card&) = default;

  json::Value to_json() const;
};

// The written form of a list of blocks, in list order.
json::Value write_blocks(const std::vector<CardBlock>& blocks);

}  // namespace tivak::core::line
