/*
 * Checks which paths the loader of the sound path file accepts, by writing a complete file for
 * each case with only the merge entry changed, and expecting either that entry unchanged or no
 * data and an exact error text.
 */
#include "sound/SoundPathData.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/TempFolder.h"

namespace {

TEST(SoundPathDataTest, AnEntryThatCouldLeaveTheDataFolderIsRefusedByName) {
  // Only a whole ".." component is refused: "..merge.wav" is an ordinary file name and passes.
  struct Case {
    const char* merge;
    bool accepted;
  } cases[] = {
      {"sounds/merge.wav", true},
      {"merge.wav", true},
      {"sounds/./merge.wav", true},
      {"sounds/..merge.wav", true},
      {"../../../../etc/passwd", false},
      {"sounds/../../prefs.sqlite", false},
      {"..", false},
      {"/etc/passwd", false},
      {"//server/share/merge.wav", false},
  };
  testsupport::TempFolder folder;
  const std::string file = (folder / "sound_paths.json").string();
  for (const Case& c : cases) {
    // The unnamed stream truncates the previous case's file and closes at the end of this
    // statement, so the text is on disk before Load reads it.
    std::ofstream(file) << R"({"button": "sounds/button.wav", "wrong": "sounds/wrong.wav", "merge": ")" << c.merge
                        << R"(", "skillBreak": "sounds/break.wav", "skillUndo": "sounds/undo.wav",)"
                        << R"( "gameOver": "sounds/gameover.wav"})";
    std::string error;
    const auto data = sound::SoundPathData::Load(file, error);
    if (c.accepted) {
      ASSERT_NE(data, nullptr) << c.merge << ": " << error;
      EXPECT_EQ(data->merge, c.merge);
    } else {
      EXPECT_EQ(data, nullptr) << c.merge;
      EXPECT_EQ(error, file + ": field \"merge\" must name a file inside the data folder (no absolute path, no \"..\")")
          << c.merge;
    }
  }
}

}  // namespace
