#include "ui/AccessTexts.h"

#include <gtest/gtest.h>

namespace {

using ui::AccessTexts;

TEST(AccessTexts, FillPutsEachNumberInItsNamedPlace) {
  struct Case {
    const char* text;
    const char* filled;
  };
  const Case cases[] = {
      {AccessTexts::kMerged, "3 tiles merged into a 5. Score -12."},
      // A language may put the places in another order, or one twice.
      {"{score}: {number} from {tiles} ({tiles})", "-12: 5 from 3 (3)"},
      {"no places", "no places"},
      {"", ""},
      // Places with no number, and braces that make no place, are left as written.
      {"{colour} {number}", "{colour} 5"},
      {"{number", "{number"},
      {"}{number}{", "}5{"},
      {"{}", "{}"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AccessTexts::Fill(c.text, {{"tiles", 3}, {"number", 5}, {"score", -12}}), c.filled) << c.text;
}

}  // namespace
