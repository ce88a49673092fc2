/*
 * Feeds PlayerName::Parse a table of texts and looks at which alternative of the returned variant
 * comes back: a PlayerName with the kept text, or a string that says why the text was refused. The
 * table checks only that a refusal happens; the second test pins the exact wording of four of
 * them. The tests share no state, so a case can be added to the table on its own.
 */
#include "server/PlayerName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using server::PlayerName;

struct NameCase {
  std::string text;
  // The name kept, or "" when the text is refused.
  std::string kept;
};

TEST(PlayerName, KeepsPrintableTextTrimmedAndRefusesTheRest) {
  // The length 3 keeps the zero byte inside "A\0B"; taken from the literal alone, the string would
  // end at "A" and be accepted. Octal escapes such as "\001" stop after three digits, while
  // "\x01B" would swallow the B as a hex digit.
  const std::vector<NameCase> cases = {
      {"Ann", "Ann"},
      {"  Ann  ", "Ann"},
      {"\t Ann \n", "Ann"},
      {"\u3000Ann\u00a0", "Ann"},
      {"Ann Lee", "Ann Lee"},
      // Markup and SQL are text like any other.
      {"<b>Ann</b>", "<b>Ann</b>"},
      {"<script>x</script>", "<script>x</script>"},
      {"'); DROP TABLE x;--", "'); DROP TABLE x;--"},
      {"\"quoted\" \\ back", "\"quoted\" \\ back"},
      {"Zoë", "Zoë"},
      {"日本語の名前", "日本語の名前"},
      // Twenty characters are twenty code points, however many bytes.
      {"12345678901234567890", "12345678901234567890"},
      {"🙂🙂🙂🙂🙂🙂🙂🙂🙂🙂🙂🙂🙂🙂🙂🙂🙂🙂🙂🙂",
       "🙂🙂🙂🙂🙂🙂🙂🙂🙂🙂🙂🙂🙂🙂🙂🙂🙂🙂🙂🙂"},
      {"123456789012345678901", ""},
      {"", ""},
      {"     ", ""},
      {"\t\r\n", ""},
      {std::string("A\0B", 3), ""},
      {"A\001B", ""},
      {"A\x1b[31mB", ""},
      {"A\177B", ""},
      {"A\u0085B", ""},
      {"A\tB", ""},
      {"A\nB", ""},
      {"A\u2028B", ""},
      {"A\u202eB", ""},
      {"A\u2066B", ""},
      {"A\u200bB", ""},
      {"A\ufeffB", ""},
      {"A\u00adB", ""},
      {"A\ue000B", ""},
      {"A\U000e0041B", ""},
      {"A\ufffeB", ""},
      {"A\U0010ffffB", ""},
      // Not UTF-8: a stray byte, an overlong slash, a surrogate, a cut-off sequence.
      {"A\377B", ""},
      {"A\300\257B", ""},
      {"A\355\240\200B", ""},
      {"A\xe6\x97", ""},
      {"\xf4\x90\x80\x80", ""},
  };
  for (const NameCase& c : cases) {
    const auto parsed = PlayerName::Parse(c.text);
    // An empty kept can stand for a refusal because a text with nothing left after trimming is
    // itself refused.
    if (c.kept.empty()) {
      EXPECT_TRUE(std::holds_alternative<std::string>(parsed)) << "took: " << c.text;
    } else if (const auto* name = std::get_if<PlayerName>(&parsed)) {
      EXPECT_EQ(name->text(), c.kept);
    } else {
      ADD_FAILURE() << "refused " << c.text << ": " << std::get<std::string>(parsed);
    }
  }
}

TEST(PlayerName, SaysWhyANameIsRefused) {
  EXPECT_EQ(std::get<std::string>(PlayerName::Parse("  ")), "the name is empty");
  EXPECT_EQ(std::get<std::string>(PlayerName::Parse(std::string(21, 'a'))), "the name is longer than 20 characters");
  EXPECT_EQ(std::get<std::string>(PlayerName::Parse("a\x01")), "the name holds a control or invisible character");
  EXPECT_EQ(std::get<std::string>(PlayerName::Parse("\xff")), "the name is not valid UTF-8");
}

}  // namespace
