#include "persistence/PlayerSettingsStore.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Debug.h"
#include "persistence/GeneralJsonModule.h"
#include "persistence/PrefsModule.h"
#include "persistence/StoreFixture.h"

namespace {

using persistence::PlayerSettingsStore;

class PlayerSettingsStoreTest : public testsupport::StoreFixture {
 protected:
  persistence::GeneralJsonModule m_Json;
  persistence::PrefsModule m_Data{m_Json};
};

TEST_F(PlayerSettingsStoreTest, SettingsComeBackAtTheNextStartAsPlainEntries) {
  board::PlayerSettings chosen;
  chosen.language = "pt_BR";
  chosen.palette = board::Palette::ColorBlind;
  chosen.reducedMotion = true;
  chosen.largeText = true;
  ASSERT_TRUE(PlayerSettingsStore::Save(chosen, m_Data));
  Reopen();
  EXPECT_EQ(PlayerSettingsStore::Load(m_Data, board::PlayerSettings{}), chosen);
  // Plain, so that a player or a tool can read them.
  EXPECT_EQ(Store().GetString("Palette"), "colorblind");
  EXPECT_EQ(Store().GetString("Language"), "pt_BR");
  EXPECT_EQ(Store().GetInt("ReducedMotion"), 1);
  EXPECT_EQ(Store().GetInt("LargeText"), 1);
}

// A first start has no entries: every setting is the default asked for, reduced motion
// among them (the browser's wish, where it tells one).
TEST_F(PlayerSettingsStoreTest, MissingEntriesKeepTheDefaults) {
  board::PlayerSettings defaults;
  defaults.reducedMotion = true;
  EXPECT_EQ(PlayerSettingsStore::Load(m_Data, defaults), defaults);
  EXPECT_EQ(PlayerSettingsStore::Load(m_Data, defaults).language, "") << "the system's language, as none was chosen";
  // A player who turned it off keeps it off whatever the system says.
  Store().SetInt("ReducedMotion", 0);
  EXPECT_FALSE(PlayerSettingsStore::Load(m_Data, defaults).reducedMotion);
}

// An entry that cannot be a setting (edited by hand, or by a later version) keeps its
// default, says so once, and takes nothing else with it.
TEST_F(PlayerSettingsStoreTest, AnEntryThatIsNoSettingKeepsItsDefaultWithOneLogLine) {
  struct Case {
    const char* key;
    const char* value;
  };
  const Case cases[] = {{"Palette", "ColorBlind"},
                        {"Palette", ""},
                        {"Palette", "sepia"},
                        {"Language", ""},
                        {"Language", "E"},
                        {"Language", "english"},
                        {"Language", "en-"},
                        {"Language", "../fr"},
                        {"Language", "de-DE-x"},
                        // Well formed, but none the game speaks.
                        {"Language", "sv"},
                        {"Language", "zh_TW"}};
  for (const Case& c : cases) {
    Store().SetString("Palette", "colorblind");
    Store().SetString("Language", "fr");
    Store().SetInt("LargeText", 1);
    Store().SetString(c.key, c.value);
    engine::Debug::ClearHistory();
    const board::PlayerSettings read = PlayerSettingsStore::Load(m_Data, board::PlayerSettings{});
    const bool palette = std::string(c.key) == "Palette";
    EXPECT_EQ(read.palette, palette ? board::Palette::Standard : board::Palette::ColorBlind) << c.value;
    EXPECT_EQ(read.language, palette ? "fr" : "") << c.value;
    EXPECT_TRUE(read.largeText) << c.value;
    ASSERT_EQ(engine::Debug::History().size(), 1u) << c.key << " \"" << c.value << "\"";
    EXPECT_NE(engine::Debug::History()[0].find(c.key), std::string::npos) << engine::Debug::History()[0];
    // The start's look at the palette alone, before the atlas is drawn, says nothing.
    EXPECT_EQ(PlayerSettingsStore::LoadPalette(m_Data), read.palette) << c.value;
    EXPECT_EQ(PlayerSettingsStore::LoadLanguage(m_Data), read.language) << c.value;
    EXPECT_EQ(engine::Debug::History().size(), 1u);
  }
}

// A player who changed only the tiles' colours has chosen no language: the next start
// still follows the system's, whatever it is then. A chosen one is kept by the code of
// its catalogue, however it was written.
TEST_F(PlayerSettingsStoreTest, ALanguageIsStoredOnlyOnceChosen) {
  board::PlayerSettings chosen;
  chosen.palette = board::Palette::ColorBlind;
  ASSERT_TRUE(PlayerSettingsStore::Save(chosen, m_Data));
  EXPECT_FALSE(Store().HasKey("Language"));
  EXPECT_EQ(PlayerSettingsStore::LoadLanguage(m_Data), "");
  Store().SetString("Language", "pt-BR");
  EXPECT_EQ(PlayerSettingsStore::Load(m_Data, board::PlayerSettings{}).language, "pt_BR");
  EXPECT_EQ(PlayerSettingsStore::LoadLanguage(m_Data), "pt_BR");
}

TEST(PlayerSettingsStore, LanguageCodesAreTwoOrThreeLettersWithARegionOrScript) {
  for (const char* good : {"en", "de", "fil", "pt-BR", "pt_BR", "zh-Hans", "zh_CN", "es-419"})
    EXPECT_TRUE(PlayerSettingsStore::IsLanguageCode(good)) << good;
  for (const char* bad : {"", "e", "EN", "engl", "en-", "en-B", "en-Latin1", "en BR", "en.UTF-8", "ja\n"})
    EXPECT_FALSE(PlayerSettingsStore::IsLanguageCode(bad)) << bad;
}

TEST(PlayerSettingsStore, PaletteNamesGoBothWays) {
  for (const board::Palette palette : {board::Palette::Standard, board::Palette::ColorBlind})
    EXPECT_EQ(PlayerSettingsStore::PaletteNamed(PlayerSettingsStore::PaletteName(palette)), palette);
  EXPECT_FALSE(PlayerSettingsStore::PaletteNamed("Standard").has_value());
}

}  // namespace
