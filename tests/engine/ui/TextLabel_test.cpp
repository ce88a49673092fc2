#include "engine/ui/TextLabel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A line as "text|text" with coloured runs written "[rrggbb]text".
std::string Describe(const engine::TextLabel::Line& line) {
  std::string out;
  for (const auto& run : line.runs) {
    if (!out.empty()) out += '|';
    if (run.coloured) {
      char hex[16];
      std::snprintf(hex, sizeof hex, "[%02x%02x%02x]", static_cast<int>(run.color.r * 255 + 0.5f),
                    static_cast<int>(run.color.g * 255 + 0.5f), static_cast<int>(run.color.b * 255 + 0.5f));
      out += hex;
    }
    out += run.text;
  }
  return out;
}

std::vector<std::string> Lines(const engine::TextLabel& label) {
  std::vector<std::string> out;
  for (const auto& line : label.lines()) out.push_back(Describe(line));
  return out;
}

TEST(TextLabelTest, ColourMarkupSplitsTheTextIntoRuns) {
  struct Case {
    const char* text;
    std::vector<std::string> lines;
  } cases[] = {
      {"12", {"12"}},
      {"", {""}},
      {"Reach <color=#FCC113>8</color>!", {"Reach |[fcc113]8|!"}},
      {"a\nb", {"a", "b"}},
      {"<color=#FF000080>half</color>", {"[ff0000]half"}},
      {"<color=#12>bad</color> tag", {"<color=#12>bad</color> tag"}},
      {"<color=#00FF00>open", {"[00ff00]open"}},
      {"x < y", {"x < y"}},
  };
  for (const auto& c : cases) {
    engine::TextLabel label;
    label.SetText(c.text);
    EXPECT_EQ(Lines(label), c.lines) << c.text;
  }
}

TEST(TextLabelTest, PlainTextAfterMarkupKeepsNoStaleRuns) {
  engine::TextLabel label;
  label.SetText("one <color=#FFFFFF>two</color>\nthree");
  label.SetText("7");
  EXPECT_EQ(Lines(label), (std::vector<std::string>{"7"}));
  EXPECT_EQ(label.plainText(), "7");
  label.SetText("");
  EXPECT_EQ(label.plainText(), "");
}

}  // namespace
