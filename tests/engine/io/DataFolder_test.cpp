/*
 * Checks where the data folder lies and when it is created. Resolve is tested as a plain function
 * of its four candidates; the fixture tests go through the override, which is shared by the whole
 * program and therefore put back after each test.
 */
#include "engine/io/DataFolder.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Debug.h"
#include "engine/loop/FrameLoop.h"
#include "support/TempFolder.h"

namespace {

using engine::DataFolder;

TEST(DataFolder, ResolveFollowsOverrideThenXdgThenHomeThenThePasswordDatabase) {
  struct Case {
    std::filesystem::path override;
    std::string xdg, home, passwordHome;
    std::filesystem::path expected;
  };
  // An override is taken as it stands, even a relative one, while the other candidates count only
  // when absolute. XDG's folder gets just the game's name added, a home folder gets ".local/share"
  // as well. With no usable candidate the answer is an empty path.
  const std::vector<Case> cases = {
      {"/tmp/chosen", "/xdg", "/home/u", "/home/pw", "/tmp/chosen"},
      {"relative/dir", "/xdg", "/home/u", "/home/pw", "relative/dir"},
      {"", "/xdg", "/home/u", "/home/pw", "/xdg/io.numrise.game"},
      // A relative XDG_DATA_HOME is to be ignored.
      {"", "xdg", "/home/u", "/home/pw", "/home/u/.local/share/io.numrise.game"},
      {"", "", "/home/u", "/home/pw", "/home/u/.local/share/io.numrise.game"},
      // Without HOME (a service, `env -i`) the user's home is the system's record of it,
      // never the working folder.
      {"", "", "", "/home/pw", "/home/pw/.local/share/io.numrise.game"},
      {"", "", "relative", "/home/pw", "/home/pw/.local/share/io.numrise.game"},
      {"", "", "", "", ""},
      {"", "xdg", "relative", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DataFolder::Resolve(c.override, c.xdg, c.home, c.passwordHome), c.expected)
        << c.override << " " << c.xdg << " " << c.home << " " << c.passwordHome;
  }
}

class DataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::FrameLoop::ResetAll(); }
  // The test program keeps its own data folder as the override.
  void TearDown() override { DataFolder::SetOverride(m_Previous); }

  // Read while the fixture is being built, before a test body can set its own override.
  const std::filesystem::path m_Previous = DataFolder::Path();
  testsupport::TempFolder m_Folder;
};

TEST_F(DataFolderTest, TheOverrideHoldsThePreferenceFileAndIsCreatedOnDemand) {
  const auto chosen = m_Folder / "a" / "b";
  DataFolder::SetOverride(chosen);
  EXPECT_EQ(DataFolder::Path(), chosen);
  EXPECT_EQ(DataFolder::PreferenceFile(), chosen / "prefs.sqlite");
  // Naming the folder and its preference file must not create anything; that is left to Ensure,
  // which may be called again once the folder exists.
  EXPECT_FALSE(std::filesystem::exists(chosen));
  EXPECT_EQ(DataFolder::Ensure(), chosen);
  EXPECT_TRUE(std::filesystem::is_directory(chosen));
  EXPECT_EQ(DataFolder::Ensure(), chosen);
  EXPECT_TRUE(engine::Debug::History().empty());
}

TEST_F(DataFolderTest, AFileInTheWayIsReportedOnce) {
  std::ofstream(m_Folder / "taken") << "x";
  DataFolder::SetOverride(m_Folder / "taken");
  // A regular file holds the name, so Ensure has no folder to return and logs one entry.
  EXPECT_FALSE(DataFolder::Ensure());
  EXPECT_EQ(engine::Debug::History().size(), 1u);
}

}  // namespace
