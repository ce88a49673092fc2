#include "app/SoundAssets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Debug.h"
#include "support/TempFolder.h"

namespace {

bool LogSays(const std::string& text) {
  for (const std::string& line : engine::Debug::History())
    if (line.find(text) != std::string::npos) return true;
  return false;
}

// A designer's sounds folder may link one of its sounds to another of its own, but a link
// out of the folder reads whatever the machine holds there: it is refused, with the reason,
// and the game goes on without that sound.
TEST(SoundAssets, ALinkInTheSoundsFolderMayNotLeaveIt) {
  const testsupport::TempFolder root;
  const std::filesystem::path packaged = std::filesystem::path(NUMRISE_DATA_DIR) / "sounds";
  const std::filesystem::path sounds = root / "data" / "sounds";
  std::filesystem::create_directories(sounds);
  for (const char* name : {"music.wav", "break.wav", "undo.wav", "wrong.wav", "gameover.wav"})
    std::filesystem::copy_file(packaged / name, sounds / name);
  // The button shares the wrong-tap sound; the merge sound and the music point outside.
  std::filesystem::create_symlink("wrong.wav", sounds / "button.wav");
  std::filesystem::copy_file(packaged / "merge.wav", root / "merge.wav");
  std::filesystem::create_symlink(root / "merge.wav", sounds / "merge.wav");
  std::filesystem::create_directories(root / "elsewhere");
  std::filesystem::copy_file(packaged / "music.wav", root / "elsewhere" / "music.wav");
  std::filesystem::remove(sounds / "music.wav");
  std::filesystem::create_symlink("../../elsewhere/music.wav", sounds / "music.wav");

  engine::AudioDevice::Open(true);
  engine::Debug::ClearHistory();
  app::SoundAssets::Load((root / "data").string());
  EXPECT_NE(app::SoundAssets::Button(), nullptr) << "a link to a sound of the folder is followed";
  EXPECT_NE(app::SoundAssets::Break(), nullptr);
  EXPECT_EQ(app::SoundAssets::Merge(), nullptr);
  EXPECT_EQ(app::SoundAssets::Music(), nullptr);
  EXPECT_TRUE(LogSays("Sound: " + (sounds / "merge.wav").string() + " leads outside the sounds folder: refused"));
  EXPECT_TRUE(LogSays("Sound: " + (sounds / "music.wav").string() + " leads outside the sounds folder: refused"));
  app::SoundAssets::Unload();
  engine::AudioDevice::Close();
}

}  // namespace
