/*
 * Exercises the sound controller on an audio device that plays nothing but records the names of
 * the clips it was asked to play. The fixture opens the device, loads the clips and the path data,
 * and Start then builds a scene with an event hub and the controller. Tests raise events on the
 * hub or call the controller's Play methods, and compare the recorded names in order. The sound
 * switch in the shared game data decides whether anything is recorded, so each test begins with it
 * on.
 */
#include "sound/SoundController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/SoundAssets.h"
#include "app/scenes/SoundObjects.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/loop/FrameLoop.h"
#include "framework/Components.h"
#include "framework/Controllers.h"
#include "framework/EventController.h"
#include "framework/EventParam.h"
#include "framework/EventsList.h"
#include "framework/RunState.h"
#include "sound/SoundPathData.h"
#include "support/TempFolder.h"

namespace {

using Names = std::vector<std::string>;

class SoundControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    framework::RunState::Reset();
    // Comes before the clips are loaded, because the first test expects clips loaded in a silent
    // session to hold no samples.
    engine::AudioDevice::Open(true);
    app::SoundAssets::Load();
    framework::Components::GameData.isSound = true;
    std::string error;
    m_Paths = sound::SoundPathData::Load(sound::SoundPathData::PackagedPath(), error);
    // A fatal failure in SetUp skips the test body, so Start never works with missing path data.
    ASSERT_TRUE(m_Paths) << error;
  }
  void TearDown() override {
    framework::RunState::Reset();
    app::SoundAssets::Unload();
    engine::AudioDevice::Close();
    // The Android test changes this process-wide setting, which would otherwise carry over into
    // the tests that follow.
    engine::Application::SetPlatform(engine::Application::Platform::Desktop);
  }

  // A hub with the sound controller, started and given time to load its files.
  void Start(const std::string& dataFolder = NUMRISE_DATA_DIR) {
    engine::SceneManager::Register("sound", [&](engine::Scene&) {
      engine::GameObject* hub = engine::GameObject::Create("Hub");
      m_Hub = hub->AddComponent<framework::EventController>(&m_Events);
      m_Sound = app::SoundObjects::Build(hub->transform());
      m_Sound->SetDataFolder(dataFolder);
      // Only a raw pointer is handed over. The fixture stays the owner, and the path data lives
      // until after TearDown.
      framework::Controllers::Add<sound::SoundPathData>(m_Paths.get());
    });
    engine::SceneManager::LoadSceneNow(0);
    engine::FrameLoop::StepFrames(10);
    // Drops whatever was recorded while starting, so that the lists compared later hold only the
    // sounds the test itself caused.
    engine::AudioDevice::ClearPlayedClipNames();
  }
  void Raise(const framework::EventObject* e) { m_Hub->RaiseEvent(e, framework::EventParam(nullptr)); }
  static Names Played() { return engine::AudioDevice::PlayedClipNames(); }

  framework::EventsList m_Events;
  std::unique_ptr<sound::SoundPathData> m_Paths;
  framework::EventController* m_Hub = nullptr;
  sound::SoundController* m_Sound = nullptr;
};

// Without a device nothing is ever sounded: the clips keep their names and lengths for
// what the game records and reports, and give their samples back.
TEST_F(SoundControllerTest, ARunThatSoundsNothingKeepsTheClipsLengthsAndNotTheirSamples) {
  ASSERT_TRUE(engine::AudioDevice::SoundsNothingThisSession());
  const engine::AudioClip* music = app::SoundAssets::Music();
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(music->Samples().empty());
  EXPECT_GE(music->DurationSeconds(), 16.0);
  EXPECT_EQ(music->Name(), "music.wav");
  ASSERT_NE(app::SoundAssets::Merge(), nullptr);
  EXPECT_GT(app::SoundAssets::Merge()->DurationSeconds(), 0.03);
}

// The same event turns the sound off and on again. Turning it off must leave no click, and turning
// it on gives exactly one; the resumed music adds no name of its own to the list.
TEST_F(SoundControllerTest, TheSwitchPausesTheMusicSilentlyAndClicksWhenTurnedOn) {
  Start();
  EXPECT_TRUE(engine::AudioDevice::IsPlaying()) << "music starts with sound on";

  Raise(m_Events.UI_SOUND);
  EXPECT_FALSE(framework::Components::GameData.isSound);
  EXPECT_FALSE(engine::AudioDevice::IsPlaying());
  EXPECT_TRUE(Played().empty());

  Raise(m_Events.UI_SOUND);
  EXPECT_TRUE(engine::AudioDevice::IsPlaying());
  EXPECT_EQ(Played(), (Names{"button.wav"}));
}

TEST_F(SoundControllerTest, ButtonEventsClickOnceAndNothingSoundsWithSoundOff) {
  Start();
  Raise(m_Events.UI_PAUSE);
  Raise(m_Events.PLAY_UNDO);  // the undo button itself does not click
  EXPECT_EQ(Played(), (Names{"button.wav"}));
  m_Sound->PlayMerge();
  m_Sound->PlayWrongMerge();
  Raise(m_Events.GAME_OVER);
  // The list keeps growing through the test, so the first click is still at its head.
  EXPECT_EQ(Played(), (Names{"button.wav", "merge.wav", "wrong.wav", "gameover.wav"}));

  // Set directly instead of through the switch event, so the hub sees no extra event and the count
  // must stay at the four names above.
  framework::Components::GameData.isSound = false;
  Raise(m_Events.GAME_RESTART);
  m_Sound->PlaySkillBreak();
  m_Sound->PlaySkillUndo();
  m_Sound->PlayWrongMerge();
  Raise(m_Events.GAME_OVER);
  EXPECT_EQ(Played().size(), 4u);
}

TEST_F(SoundControllerTest, AMissingFileLogsOneLineAndTheOtherFiveLoad) {
  testsupport::TempFolder folder;
  std::filesystem::create_directories(folder.Path() / "sounds");
  // Copies every packaged sound the controller loads except wrong.wav, so exactly one of the six
  // is missing.
  for (const char* f : {"button.wav", "merge.wav", "break.wav", "undo.wav", "gameover.wav"})
    std::filesystem::copy_file(std::filesystem::path(NUMRISE_DATA_DIR) / "sounds" / f, folder.Path() / "sounds" / f);
  Start(folder.Path().string());

  EXPECT_EQ(m_Sound->dicts().size(), 5u);
  EXPECT_EQ(m_Sound->dicts().count(m_Paths->wrong), 0u);
  // Counts every line that names the file: a load retried on each of the ten start-up frames would
  // show up as more than one error.
  int errors = 0;
  for (const auto& line : engine::Debug::History())
    if (line.find("wrong.wav") != std::string::npos) ++errors;
  EXPECT_EQ(errors, 1);
  EXPECT_TRUE(m_Sound->dictsIdAndroid().empty()) << "no sound pool off Android";
}

TEST_F(SoundControllerTest, OnAndroidEveryLoadedFileIsRegisteredWithTheSoundPool) {
  // Has to precede Start, since the files are loaded and registered while Start plays its frames.
  engine::Application::SetPlatform(engine::Application::Platform::Android);
  Start();
  EXPECT_EQ(m_Sound->dicts().size(), 6u);
  EXPECT_EQ(m_Sound->dictsIdAndroid().size(), 6u);
}

}  // namespace
