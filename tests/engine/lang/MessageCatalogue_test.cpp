/*
 * Parses compiled catalogues built in memory and looks texts up in them. The fixture supplies the
 * bytes, Parse gives a catalogue or a reason, and Find and FindPlural return a text or nothing,
 * with the header's plural rule choosing among the forms. The last test damages a good catalogue
 * one place at a time and expects a refusal that names the cause.
 */
#include "engine/lang/MessageCatalogue.h"

#include <gtest/gtest.h>

#include "engine/lang/MoFixture.h"

namespace {

using namespace std::string_literals;

// Worked through: 21 ends in 1 and is not 11, so form 0; 3 gives form 1; 30 ends in 0 and gives
// form 2.
const std::string kRussianForms =
    "nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);";

std::string RussianCatalogue(bool bigEndian = false) {
  // The s suffix keeps the embedded zero bytes: as a plain literal the string would end at the
  // first one and lose its other forms. The escape \x04 stops before YES only because Y is no hex
  // digit.
  return lang_test::BuildMo({{"", lang_test::Header(kRussianForms, "ru")},
                             {"PAUSED", "ПАУЗА"},
                             {"%d star needed\0%d stars needed"s, "Нужна %d звезда\0Нужны %d звезды\0Нужно %d звёзд"s},
                             {"restart\x04YES", "ДА"},
                             {"Copied", ""}},
                            bigEndian);
}

}  // namespace

TEST(MessageCatalogue, FindsTextsFormsAndContextsInEitherByteOrder) {
  for (const bool bigEndian : {false, true}) {
    std::string error;
    const auto catalogue = engine::MessageCatalogue::Parse(RussianCatalogue(bigEndian), error);
    ASSERT_TRUE(catalogue) << error;
    EXPECT_EQ(catalogue->language(), "ru");
    EXPECT_EQ(catalogue->pluralRule().forms(), 3);
    EXPECT_EQ(catalogue->Find({}, "PAUSED").value_or("-"), "ПАУЗА");
    EXPECT_EQ(catalogue->FindPlural({}, "%d star needed", 1).value_or("-"), "Нужна %d звезда");
    EXPECT_EQ(catalogue->FindPlural({}, "%d star needed", 3).value_or("-"), "Нужны %d звезды");
    EXPECT_EQ(catalogue->FindPlural({}, "%d star needed", 30).value_or("-"), "Нужно %d звёзд");
    EXPECT_EQ(catalogue->FindPlural({}, "%d star needed", 21).value_or("-"), "Нужна %d звезда");
    // A text in a context is another text than the same words without one.
    EXPECT_EQ(catalogue->Find("restart", "YES").value_or("-"), "ДА");
    EXPECT_FALSE(catalogue->Find({}, "YES"));
    // Not there, or there without a translation: the caller keeps the English.
    EXPECT_FALSE(catalogue->Find({}, "RESUME"));
    // The entry is in the catalogue with an empty translation, which must read as absent, or the
    // caller would show a blank text.
    EXPECT_FALSE(catalogue->Find({}, "Copied"));
    EXPECT_FALSE(catalogue->FindPlural({}, "RESUME", 2));
  }
}

TEST(MessageCatalogue, APluralTextMissingAFormIsNotFound) {
  std::string error;
  // Three forms are declared but only one is stored. The number 2 picks form 1, which is missing,
  // and the lookup must give nothing instead of falling back to form 0.
  const auto catalogue = engine::MessageCatalogue::Parse(
      lang_test::BuildMo({{"", lang_test::Header(kRussianForms, "ru")}, {"%d tile\0%d tiles"s, "%d плитка"}}), error);
  ASSERT_TRUE(catalogue) << error;
  EXPECT_EQ(catalogue->FindPlural({}, "%d tile", 1).value_or("-"), "%d плитка");
  EXPECT_FALSE(catalogue->FindPlural({}, "%d tile", 2));
}

TEST(MessageCatalogue, ACatalogueWithoutHeaderHasEnglishPlurals) {
  std::string error;
  const auto catalogue =
      engine::MessageCatalogue::Parse(lang_test::BuildMo({{"%d tile\0%d tiles"s, "%d Stein\0%d Steine"s}}), error);
  ASSERT_TRUE(catalogue) << error;
  EXPECT_EQ(catalogue->FindPlural({}, "%d tile", 1).value_or("-"), "%d Stein");
  // Zero takes the second form, which tells the English rule from one such as n>1.
  EXPECT_EQ(catalogue->FindPlural({}, "%d tile", 0).value_or("-"), "%d Steine");
}

TEST(MessageCatalogue, ABrokenFileIsRefusedWithTheReason) {
  const std::string good = RussianCatalogue();
  // Overwrites one 32-bit word, lowest byte first, which fits because good is built little-endian.
  const auto withWord = [&good](std::size_t at, std::uint32_t value) {
    std::string bytes = good;
    for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
    return bytes;
  };
  // Offsets follow the fixture's layout: 4 is the revision, 8 the count, 12 and 16 the table
  // positions, and 28 the first table, with eight bytes per entry for length and position. So 28 +
  // 8 is the second original's length. The value 0xFFFFFFF0 probes overflow: adding 40 bytes for
  // five entries wraps to 24 in 32 bits, which would seem to lie inside the file.
  const std::vector<std::pair<std::string, std::string>> files = {
      {"", "too short"},
      {good.substr(0, 20), "too short"},
      {"not a catalogue at all, just some text", "not a compiled message catalogue"},
      {withWord(4, 2u << 16), "revision 2 is not known"},
      // More entries than the tables hold, a table past the end, a string past the end.
      {withWord(8, 1000), "lies outside the file"},
      {withWord(12, 0xFFFFFFF0u), "lies outside the file"},
      {withWord(16, static_cast<std::uint32_t>(good.size())), "lies outside the file"},
      {withWord(28 + 8 + 4, 0xFFFFFFFFu), "lies outside the file"},
      {withWord(28 + 8, 0xFFFFFFFFu), "lies outside the file"},
      {good.substr(0, good.size() - 10), "lies outside the file"},
      {lang_test::BuildMo({{"", lang_test::Header("nplurals=2; plural=n>;", "xx")}}), "Plural-Forms: "},
      {std::string(engine::MessageCatalogue::kMaxBytes + 1, '\0'), "larger than 4 MiB"},
  };
  for (const auto& [bytes, reason] : files) {
    std::string error;
    EXPECT_FALSE(engine::MessageCatalogue::Parse(bytes, error)) << reason;
    EXPECT_NE(error.find(reason), std::string::npos) << error;
  }
}
