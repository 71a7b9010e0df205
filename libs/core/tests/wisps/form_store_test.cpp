#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/json.hpp"
#include "core/wisps/form_store.hpp"

namespace tivak::core {
namespace {

namespace json = base::json;

json::Value parse(std::string_view text) {
  auto value = json::parse(text);
  EXPECT_TRUE(value) << text;
  return value ? std::move(*value) : json::Value();
}

std::vector<std::string> names(const std::vector<line::FormField>& fields) {
  std::vector<std::string> out;
  for (const auto& f : fields)
    out.push_back(f.name);
  return out;
}

constexpr const char* kGood = R"({"name": "a", "label": "A", "kind": "text"})";

TEST(WispFormFields, ReadsTheFieldsOrNothingAtAll) {
  struct Case {
    std::string form;
    std::vector<std::string> fields;
  };
  const std::string good = kGood;
  for (const Case& c : {
           Case{R"({"fields": [)" + good + R"(, ["n", "Name", "text"]]})", {"a", "n"}},
           Case{R"({"fields": []})", {}},
           Case{R"([1])", {}},
           Case{R"({"title": "t"})", {}},
           Case{R"({"fields": {"a": 1}})", {}},
           // One malformed field empties the whole list.
           Case{R"({"fields": [)" + good + R"(, {"name": "b", "kind": "text"}]})", {}},
           Case{R"({"fields": [)" + good + R"(, {"name": "b", "label": "B", "kind": "text",
                  "required": null}]})",
                {}},
           Case{R"({"fields": [{"name": "b", "label": "B", "kind": 3}]})", {}},
           Case{R"({"fields": [["n", "Name"]]})", {}},
           Case{R"({"fields": [{"name": "b", "label": "B", "kind": "text", "lines": -1}]})", {}},
           Case{R"({"fields": [{"name": "b", "label": "B", "kind": "text", "lines": 3.5}]})", {}},
           Case{R"({"fields": [{"name": "b", "label": "B", "kind": "text", "lines": 3.0}]})", {}},
           Case{R"({"fields": [{"name": "b", "label": "B", "kind": "text", "prefill": {}}]})", {}},
           Case{R"({"fields": [{"name": "b", "label": "B", "kind": "text",
                  "prefill": ["a", 1]}]})",
                {}},
       }) {
    EXPECT_EQ(names(form_fields(parse(c.form))), c.fields) << c.form;
  }
}

TEST(WispFormFields, NullsDefaultsKindsAndExtraMembers) {
  const auto fields = form_fields(parse(R"({"fields": [
    {"name": "a", "label": "A", "kind": "choice", "description": null, "prefill": null,
     "hint": "ignored", "lines": 3},
    {"name": "b", "label": "B", "kind": "Choice"},
    {"name": "c", "label": "C", "kind": "slider"}]})"));
  ASSERT_EQ(fields.size(), 3u);
  EXPECT_EQ(fields[0].kind, line::FieldKindName::choice);
  EXPECT_FALSE(fields[0].description || fields[0].prefill);
  EXPECT_EQ(fields[0].lines, 3u);
  EXPECT_FALSE(fields[1].kind.is_known());
  EXPECT_EQ(fields[1].kind.text(), "Choice");
  EXPECT_EQ(fields[2].kind.text(), "slider");
}

TEST(WispFormValue, ReadsEachShapeAndWritesTheNumberRule) {
  struct Case {
    const char* json;
    const char* written;  // null: refused
  };
  for (const Case& c : {
           Case{R"("abc")", R"("abc")"},
           Case{"true", "true"},
           Case{"7", "7"},
           Case{"2.5", "2.5"},
           Case{"3.0", "3"},
           Case{"9007199254740992", "9007199254740992.0"},
           Case{R"(["a", "b"])", R"(["a","b"])"},
           Case{"[]", "[]"},
           Case{"null", nullptr},
           Case{"{}", nullptr},
           Case{R"(["a", 1])", nullptr},
       }) {
    const auto value = read_form_value(parse(c.json));
    if (!c.written) {
      ASSERT_FALSE(value) << c.json;
      EXPECT_EQ(value.error().message, "data did not match any variant of untagged enum FormValue");
      continue;
    }
    ASSERT_TRUE(value) << c.json;
    EXPECT_EQ(json::dump(value->to_json()), c.written) << c.json;
  }
  EXPECT_TRUE(line::FormValue(line::WispNumber{std::nan("")}).to_json().is_null());
}

TEST(WispFormStore, OpenForgetAndStore) {
  FormStore store;
  open_form_sheet(store, "c1", "m1");
  open_form_sheet(store, "c2", "m2");
  EXPECT_EQ(store.open, (OpenForm{"c2", "m2"}));

  // The open sheet without a draft closes.
  EXPECT_TRUE(forget_form(store, "m2"));
  EXPECT_FALSE(store.open);
  EXPECT_FALSE(forget_form(store, "m2"));

  // A draft under another sheet goes; the sheet stays.
  open_form_sheet(store, "c1", "m1");
  EXPECT_FALSE(store_answer(store.drafts["m3"], "f", Answer::text("x")));
  EXPECT_EQ(store_answer(store.drafts["m3"], "f", Answer::flag(true)), Answer::text("x"));
  EXPECT_EQ(store.drafts["m3"].inputs.at("f"), Answer::flag(true));
  EXPECT_TRUE(forget_form(store, "m3"));
  EXPECT_FALSE(store.drafts.contains("m3"));
  EXPECT_EQ(store.open, (OpenForm{"c1", "m1"}));
}

}  // namespace
}  // namespace tivak::core
