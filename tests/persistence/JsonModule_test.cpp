/*
 * Pins down the text that two JSON modules write and what they accept back, using a nested integer
 * grid and a small record. The record reaches JSON through the to_json and from_json overloads,
 * found by argument-dependent lookup, so they must stay in the namespace of Settings. A refused
 * read shows as an empty optional, a refused write as an empty string.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "persistence/BuiltinJsonModule.h"
#include "persistence/GeneralJsonModule.h"

namespace {

using Grid = std::vector<std::vector<int>>;

// The gap before 4 lets the tests tell an enumerator's value from its position in the list.
enum class Mode { Off = 0, On = 1, Auto = 4 };

struct Settings {
  Mode mode = Mode::Off;
  float volume = 1.0f;
  std::vector<std::string> names;
};

void to_json(engine::Json& json, const Settings& s) {
  json = engine::Json{{"mode", s.mode}, {"volume", s.volume}, {"names", s.names}};
}

void from_json(const engine::Json& json, Settings& s) {
  json.at("mode").get_to(s.mode);
  json.at("volume").get_to(s.volume);
  json.at("names").get_to(s.names);
}

TEST(GeneralJsonModule, WritesCompactTextInDeclarationOrder) {
  persistence::GeneralJsonModule json;
  // 0.5 is exact in binary, so the expected text doesn't depend on how a float is rounded.
  EXPECT_EQ(json.ToJson(Settings{Mode::Auto, 0.5f, {"a", "b"}}), "{\"mode\":4,\"volume\":0.5,\"names\":[\"a\",\"b\"]}");
  EXPECT_EQ(json.ToJson(Grid{{1, 2, 3}, {4, 5, 6}}), "[[1,2,3],[4,5,6]]");
  EXPECT_EQ(json.ToJson(std::optional<Grid>()), "null");
  EXPECT_EQ(json.ToJson(static_cast<const Settings*>(nullptr)), "null");
  EXPECT_EQ(json.ToJson(std::string("say \"hi\"")), "\"say \\\"hi\\\"\"");
  EXPECT_EQ(json.ToJson(true), "true");
}

TEST(GeneralJsonModule, ReadsBackWhatItWroteAndNothingForEmptyOrNull) {
  persistence::GeneralJsonModule json;
  const Grid grid{{1, 2}, {3, 4}, {5, 6}};
  EXPECT_EQ(json.FromJson<Grid>(json.ToJson(grid)), grid);
  const auto settings = json.FromJson<Settings>(json.ToJson(Settings{Mode::On, 0.25f, {"x"}}));
  ASSERT_TRUE(settings);
  EXPECT_EQ(settings->mode, Mode::On);
  EXPECT_EQ(settings->volume, 0.25f);
  for (const std::string_view text : {"", "null", "  null ", "{", "[[1,2],[3]"}) {
    EXPECT_FALSE(json.FromJson<Grid>(text)) << text;
    EXPECT_FALSE(json.FromJson<Settings>(text)) << text;
  }
  // Ragged grids are still grids: the reader of a board checks its dimensions itself.
  EXPECT_EQ(json.FromJson<Grid>("[[1],[2,3]]"), (Grid{{1}, {2, 3}}));
}

TEST(GeneralJsonModule, NumbersThatDoNotFitTheTypeReadAsNothing) {
  persistence::GeneralJsonModule json;
  // The first two are one past either end of a 32-bit int. 1.0 is whole in value but still
  // refused, because it is written as a floating-point number.
  for (const std::string_view text : {"[[2147483648]]", "[[-2147483649]]", "[[1.0]]", "[[true]]", "[[null]]"}) {
    EXPECT_FALSE(json.FromJson<Grid>(text)) << text;
  }
  EXPECT_FALSE(json.FromJson<std::uint8_t>("256"));
  EXPECT_FALSE(json.FromJson<unsigned>("-1"));
  // 1e39 fits a double but is beyond the largest float, about 3.4e38.
  EXPECT_FALSE(json.FromJson<float>("1e39"));
  EXPECT_EQ(json.FromJson<float>("3"), 3.0f);
  // The extra parentheses keep the macro from splitting its argument at the template's comma.
  EXPECT_FALSE((json.FromJson<std::array<int, 2>>("[1,2,3]")));
  EXPECT_EQ((json.FromJson<std::map<std::string, int>>("{'a':1}")), (std::map<std::string, int>{{"a", 1}}));
}

TEST(GeneralJsonModule, DeepNestingDoesNotOverflowTheStack) {
  persistence::GeneralJsonModule json;
  // The brackets balance, so the text isn't refused for being cut short; a reader that recursed
  // freely would need 100000 nested calls.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  EXPECT_FALSE(json.FromJson<Grid>(deep));
}

TEST(BuiltinJsonModule, HandlesPlainRecordsOnly) {
  persistence::BuiltinJsonModule json;
  EXPECT_EQ(json.ToJson(Settings{Mode::On, 2.0f, {"a"}}), "{\"mode\":1,\"volume\":2.0,\"names\":[\"a\"]}");
  EXPECT_EQ(json.ToJson(Grid{{1}}), "");
  EXPECT_EQ(json.ToJson(std::vector<int>{1}), "");
  EXPECT_FALSE(json.FromJson<Grid>("[[1]]"));
  EXPECT_FALSE(json.FromJson<Settings>("{\"mode\":1,\"volume\":2,\"names\":[[\"a\"]]}"));
  // Single quotes are refused here, while GeneralJsonModule reads them.
  EXPECT_FALSE(json.FromJson<Settings>("{'mode':1,'volume':2,'names':[]}"));
  const auto settings = json.FromJson<Settings>("{\"mode\":1,\"volume\":2,\"names\":[]}");
  ASSERT_TRUE(settings);
  EXPECT_EQ(settings->volume, 2.0f);
}

}  // namespace
