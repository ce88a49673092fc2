#include "engine/audio/AudioDevice.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioTestSupport.h"

namespace {
using engine::AudioClip;
using engine::AudioDevice;

// Lets frames pass (the loop's own call, once a frame) until the device has gone to
// sleep or the time is up; SDL's dummy driver plays in real time.
bool SleepsWithin(double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    AudioDevice::Update();
    if (!AudioDevice::IsDeviceOpen()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

// The device on SDL's dummy driver, which mixes with a thread of its own as a real one does.
class AudioDeviceSleep : public ::testing::Test {
 protected:
  void SetUp() override {
    AudioDevice::Open(false);
    ASSERT_TRUE(AudioDevice::IsSounding());
    ASSERT_TRUE(AudioDevice::IsDeviceOpen());
  }
  void TearDown() override { AudioDevice::Close(); }

  static AudioClip Effect(const std::string& name) {
    std::string error;
    auto clip = AudioClip::Decode(name, audio_test::ReadFile(audio_test::SoundPath(name)), error);
    EXPECT_TRUE(clip.has_value()) << error;
    return std::move(*clip);
  }

  audio_test::ScopedEnv m_Driver{"SDL_AUDIODRIVER", "dummy"};
};

// With the music paused and no effect left, nothing is mixing: the device closes, and
// its thread with it (the audio subsystem is down), and the next sound opens it again.
TEST_F(AudioDeviceSleep, ClosesWhenNothingSoundsAndOpensAtTheNextSound) {
  AudioDevice::Update();
  EXPECT_FALSE(AudioDevice::IsDeviceOpen());
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
  EXPECT_TRUE(AudioDevice::IsSounding());
  EXPECT_FALSE(AudioDevice::SoundsNothingThisSession());

  const AudioClip button = Effect("button.wav");
  AudioDevice::PlayOneShot(button);
  EXPECT_TRUE(AudioDevice::IsDeviceOpen());
  EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
  // The effect plays out before the device sleeps.
  AudioDevice::Update();
  EXPECT_TRUE(AudioDevice::IsDeviceOpen());
  EXPECT_TRUE(SleepsWithin(button.DurationSeconds() + 2.0));
  EXPECT_EQ(AudioDevice::PlayedClipNames().back(), "button.wav");
}

TEST_F(AudioDeviceSleep, MusicKeepsTheDeviceOpenUntilPausedAndResumesAfterTheSleep) {
  std::string error;
  const auto music = AudioClip::Stream("music.wav", audio_test::SoundPath("music.wav"), error);
  ASSERT_TRUE(music.has_value()) << error;
  AudioDevice::PlayLoop(*music);
  AudioDevice::Update();
  EXPECT_TRUE(AudioDevice::IsDeviceOpen());

  AudioDevice::Pause();
  EXPECT_TRUE(SleepsWithin(1.0));
  EXPECT_FALSE(AudioDevice::IsPlaying());

  AudioDevice::Resume();
  EXPECT_TRUE(AudioDevice::IsDeviceOpen());
  EXPECT_TRUE(AudioDevice::IsPlaying());
  EXPECT_EQ(AudioDevice::LoopClipName(), "music.wav");
  AudioDevice::Update();
  EXPECT_TRUE(AudioDevice::IsDeviceOpen());
}

// A scene that loads while the sound is off decodes its clips on a sleeping device: they
// must still sound once the sound is on again.
TEST_F(AudioDeviceSleep, AClipDecodedWhileTheDeviceSleepsSounds) {
  AudioDevice::Update();
  ASSERT_FALSE(AudioDevice::IsDeviceOpen());
  const AudioClip merge = Effect("merge.wav");
  EXPECT_FALSE(merge.Samples().empty());
  EXPECT_TRUE(SleepsWithin(1.0));
  AudioDevice::PlayOneShot(merge);
  EXPECT_TRUE(AudioDevice::IsDeviceOpen());
  AudioDevice::Update();
  EXPECT_TRUE(AudioDevice::IsDeviceOpen()) << "the effect is playing";
}

}  // namespace
