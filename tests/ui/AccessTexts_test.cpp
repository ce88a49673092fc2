#include "ui/AccessTexts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/lang/Translation.h"

namespace {

using ui::AccessTexts;

class AccessTextsTest : public ::testing::Test {
 protected:
  void TearDown() override { engine::Translation::Reset(); }
};

// What a screen reader is told is made in the language spoken, each number in its place
// and the tiles' count in its plural form.
TEST_F(AccessTextsTest, LinesAreMadeInTheLanguageSpokenWithTheirNumbersInPlace) {
  struct Case {
    const char* language;
    std::string line;
    const char* said;
  };
  const auto cases = [] {
    return std::vector<Case>{
        {"en", AccessTexts::Merged(3, 5, 120, 0), "3 tiles merged into a 5. Score 120."},
        {"en", AccessTexts::Merged(2, 9, 40, 4), "2 tiles merged into a 9. Score 40. Every 4 is cleared."},
        {"en", AccessTexts::Cell(7, 1, 5), "7, row 1, column 5."},
        {"en", AccessTexts::Lone(6), "The 6 has no equal neighbour."},
        {"en", AccessTexts::GameOver(980), "Game over. Score 980."},
    };
  };
  for (const Case& c : cases()) EXPECT_EQ(c.line, c.said) << c.language;

  // Russian counts 2 to 4 in one form and 5 on in another.
  ASSERT_TRUE(engine::Translation::Load("ru", engine::Translation::PackagedFolder()));
  const std::string few = AccessTexts::Merged(3, 5, 120, 0);
  const std::string many = AccessTexts::Merged(5, 5, 120, 0);
  EXPECT_EQ(few.find("3 "), 0u) << few;
  EXPECT_EQ(many.find("5 "), 0u) << many;
  EXPECT_NE(few.substr(1), many.substr(1)) << few << " / " << many;
  // Japanese keeps every number, in its own order, and none of the English.
  ASSERT_TRUE(engine::Translation::Load("ja", engine::Translation::PackagedFolder()));
  const std::string ja = AccessTexts::Cell(7, 1, 5);
  for (const char* number : {"7", "1", "5"}) EXPECT_NE(ja.find(number), std::string::npos) << ja;
  EXPECT_EQ(ja.find("row"), std::string::npos) << ja;
  EXPECT_NE(AccessTexts::CanvasLabel().find("numrise"), std::string::npos);
  EXPECT_EQ(AccessTexts::CanvasLabel().find("arrow"), std::string::npos);
}

}  // namespace
