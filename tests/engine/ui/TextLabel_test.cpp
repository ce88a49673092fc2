/*
 * Checks how a label turns its text into lines of coloured runs and how it follows the language in
 * use. Lines() flattens a label into strings, so that a whole layout can be compared at once. The
 * translation is shared by all labels, so the test that sets one has to reset it at the end.
 */
#include "engine/ui/TextLabel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/lang/MoFixture.h"
#include "engine/lang/Translation.h"

namespace {

// A line as "text|text" with coloured runs written "[rrggbb]text".
std::string Describe(const engine::TextLabel::Line& line) {
  std::string out;
  for (const auto& run : line.runs) {
    if (!out.empty()) out += '|';
    if (run.coloured) {
      char hex[16];
      // Adding 0.5 rounds to the nearest byte; a plain cast could turn a channel stored as 193 /
      // 255 into 192. Alpha is not printed, so #FF000080 shows as ff0000.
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
  // An empty text still has one empty line, a tag with a malformed colour stays as literal text,
  // and a colour left open runs to the end.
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

TEST(TextLabelTest, ALabelShowsItsTextInTheLanguageSpokenAndFollowsAChange) {
  using namespace std::string_literals;
  std::string error;
  auto german = engine::MessageCatalogue::Parse(
      lang_test::BuildMo(
          {{"PAUSED", "PAUSE"}, {"You made <color=#FCC113>8</color>", "Geschafft: <color=#FCC113>8</color>"}}),
      error);
  // Has to stop the test here, since the catalogue is dereferenced and moved from below.
  ASSERT_TRUE(german) << error;
  engine::TextLabel paused;
  paused.SetText("PAUSED");
  engine::TextLabel marked;
  marked.SetText("You made <color=#FCC113>8</color>");
  engine::TextLabel number;
  number.SetText("1234");
  // Never given a text, so it has no lines at all, unlike a label set to "", which has one.
  engine::TextLabel unset;
  EXPECT_EQ(paused.text(), "PAUSED");

  engine::Translation::Use("de", std::move(*german));
  // Labels made before the change follow it; the text given stays as it was.
  EXPECT_EQ(paused.text(), "PAUSE");
  EXPECT_EQ(paused.sourceText(), "PAUSED");
  EXPECT_EQ(Lines(marked), (std::vector<std::string>{"Geschafft: |[fcc113]8"}));
  EXPECT_EQ(number.text(), "1234");
  EXPECT_TRUE(unset.lines().empty());
  // A text set now is shown in the language spoken now; one not in the catalogue as given.
  engine::TextLabel later;
  later.SetText("PAUSED");
  EXPECT_EQ(later.text(), "PAUSE");
  later.SetText("Ziel 8");
  EXPECT_EQ(later.text(), "Ziel 8");

  // Puts the source texts back, and keeps the German catalogue from reaching tests that run later.
  engine::Translation::Reset();
  EXPECT_EQ(paused.text(), "PAUSED");
  EXPECT_EQ(Lines(marked), (std::vector<std::string>{"You made |[fcc113]8"}));
}
