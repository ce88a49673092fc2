/*
 * Exercises the translation state that the whole program shares. Use installs a parsed catalogue
 * and Load reads one from a folder; afterwards Tr, TrC and TrN answer from it, or give back the
 * English they were passed. When loading fails, the language returns to English and one line is
 * logged. Because the state outlives a test, the fixture resets it after each one.
 */
#include "engine/lang/Translation.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Debug.h"
#include "engine/lang/MoFixture.h"
#include "support/TempFolder.h"

namespace {

using namespace std::string_literals;

class TranslationTest : public ::testing::Test {
 protected:
  // Without this, a catalogue installed by one test would still answer in the next, and the check
  // for "en" at the start could fail.
  void TearDown() override { engine::Translation::Reset(); }

  void WriteCatalogue(const std::filesystem::path& folder, const std::string& code, const std::string& bytes) {
    // Load finds a catalogue at this path below the folder it is given: code, LC_MESSAGES, then
    // numrise.mo.
    std::filesystem::create_directories(folder / code / "LC_MESSAGES");
    // The stream is a temporary, so the file is flushed and closed at the end of the statement,
    // before a test calls Load. Binary mode keeps newline bytes as they are, which the stored
    // lengths and positions rely on.
    std::ofstream(folder / code / "LC_MESSAGES" / "numrise.mo", std::ios::binary) << bytes;
  }
};

}  // namespace

TEST_F(TranslationTest, TextsFollowTheLanguageSpoken) {
  EXPECT_EQ(engine::Translation::Language(), "en");
  EXPECT_EQ(engine::Tr("PAUSED"), "PAUSED");
  EXPECT_EQ(engine::TrN("%d star needed", "%d stars needed", 1), "%d star needed");
  EXPECT_EQ(engine::TrN("%d star needed", "%d stars needed", 30), "%d stars needed");
  // Only a change is checked later, not a particular value.
  const std::uint32_t before = engine::Translation::Generation();

  std::string error;
  auto polish = engine::MessageCatalogue::Parse(
      lang_test::BuildMo(
          {{"", lang_test::Header("nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 "
                                  ": 2);",
                                  "pl")},
           {"PAUSED", "PAUZA"},
           {"restart\x04YES", "TAK"},
           {"%d star needed\0%d stars needed"s,
            "Potrzebna %d gwiazdka\0Potrzebne %d gwiazdki\0Potrzeba %d gwiazdek"s}}),
      error);
  ASSERT_TRUE(polish) << error;
  engine::Translation::Use("pl", std::move(*polish));
  EXPECT_NE(engine::Translation::Generation(), before);
  EXPECT_EQ(engine::Translation::Language(), "pl");
  EXPECT_EQ(engine::Tr("PAUSED"), "PAUZA");
  EXPECT_EQ(engine::TrC("restart", "YES"), "TAK");
  EXPECT_EQ(engine::Tr("YES"), "YES");
  EXPECT_EQ(engine::Tr("RESUME"), "RESUME");
  EXPECT_EQ(engine::TrN("%d star needed", "%d stars needed", 1), "Potrzebna %d gwiazdka");
  // 22 ends in 2 and n%100 is 22, outside the teens, so it takes form 1.
  EXPECT_EQ(engine::TrN("%d star needed", "%d stars needed", 22), "Potrzebne %d gwiazdki");
  EXPECT_EQ(engine::TrN("%d star needed", "%d stars needed", 30), "Potrzeba %d gwiazdek");
  // The catalogue lacks this text, so the English pair is used with the English rule: 3 gives the
  // plural.
  EXPECT_EQ(engine::TrN("%d tile", "%d tiles", 3), "%d tiles");
}

TEST_F(TranslationTest, AMissingOrBrokenCatalogueLeavesEnglishWithOneLine) {
  const testsupport::TempFolder folder;
  WriteCatalogue(folder.Path(), "fr", lang_test::BuildMo({{"PAUSED", "PAUSE"}}));
  WriteCatalogue(folder.Path(), "de", "garbage that is no catalogue");
  // French is loaded first so that the failing de has something to replace: the checks below would
  // catch French texts left in place.
  ASSERT_TRUE(engine::Translation::Load("fr", folder.Path()));
  EXPECT_EQ(engine::Tr("PAUSED"), "PAUSE");

  // de has a file that cannot be parsed, it has no file; both must end the same way.
  for (const std::string code : {"de", "it"}) {
    // Clears earlier lines so that the count of exactly one below belongs to this Load.
    engine::Debug::ClearHistory();
    EXPECT_FALSE(engine::Translation::Load(code, folder.Path()));
    EXPECT_EQ(engine::Translation::Language(), "en");
    EXPECT_EQ(engine::Tr("PAUSED"), "PAUSED");
    ASSERT_EQ(engine::Debug::History().size(), 1u) << code;
    EXPECT_NE(engine::Debug::History()[0].find("language " + code + ": "), std::string::npos);
    EXPECT_NE(engine::Debug::History()[0].find("the game speaks English"), std::string::npos);
  }
}
