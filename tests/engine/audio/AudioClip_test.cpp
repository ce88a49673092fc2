/*
 * Decodes the sound files and WAV files built in memory, then checks what comes out: level in
 * decibels, silent edges, the loop's seam, output format and length. DecodeSound reads a file from
 * the sounds folder and Wav builds one byte by byte, and both go through AudioClip::Decode.
 * AudioDevice is shared state behind static calls, so a test opens it before decoding: Open(true)
 * for a headless run, Open(false) for a sounding one. A sounding test sets SDL_AUDIODRIVER to the
 * dummy driver before it opens the device.
 */
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioTestSupport.h"
#include "engine/core/Debug.h"

namespace {
using engine::AudioClip;
using engine::AudioDevice;

const std::vector<std::string> kEffects = {"button.wav", "merge.wav", "break.wav",
                                           "undo.wav",   "wrong.wav", "gameover.wav"};

// Decibels relative to 32768, the full scale of 16-bit samples: 16384 gives about -6 dB. The floor
// of 1e-9 keeps log10 away from zero, so silence comes out near -270 dB instead of minus infinity.
double Db(double level) { return 20.0 * std::log10(std::max(level, 1e-9) / 32768.0); }

double PeakDb(std::span<const std::int16_t> s) {
  int peak = 0;
  // An int can hold 32768, the magnitude of the lowest sample, which a 16-bit value cannot. A clip
  // containing that sample peaks at exactly 0 dB.
  for (const std::int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
  return Db(peak);
}

double RmsDb(std::span<const std::int16_t> s) {
  double sum = 0.0;
  for (const std::int16_t v : s) sum += static_cast<double>(v) * v;
  // An empty span counts as silence; without the test it would divide zero by zero.
  return Db(s.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(s.size())));
}

// A missing sound file reads as an empty byte vector, so it shows up as a failed decode with a
// message in error, not as a separate kind of failure.
std::optional<AudioClip> DecodeSound(const std::string& fileName, std::string& error) {
  return AudioClip::Decode(fileName, audio_test::ReadFile(audio_test::SoundPath(fileName)), error);
}

// Appends the low bytes of v, lowest first, as WAV fields are stored: 44100 (0xAC44) in four bytes
// becomes 44 AC 00 00. Higher bits are dropped when bytes is smaller, and bytes must not exceed 4,
// because shifting a 32-bit value by 32 is undefined.
void PutLe(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// A RIFF/WAVE file around the given fmt fields and sample bytes.
std::vector<std::uint8_t> Wav(int formatTag, int channels, int rate, int bits, const std::vector<std::uint8_t>& data) {
  std::vector<std::uint8_t> out = {'R', 'I', 'F', 'F'};
  // The RIFF size leaves out its own first eight bytes: 4 for WAVE, 24 for the fmt chunk with its
  // header and 8 for the data header make 36.
  PutLe(out, static_cast<std::uint32_t>(36 + data.size()), 4);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  // Bytes in one frame over all channels: two channels of 16 bits give 4. Zero channels give 0
  // here and in the byte rate, with no division to fail.
  const int blockAlign = channels * bits / 8;
  // The fmt body is the six fields below: 2 + 2 + 4 + 4 + 2 + 2 = 16 bytes.
  PutLe(out, 16, 4);
  PutLe(out, static_cast<std::uint32_t>(formatTag), 2);
  PutLe(out, static_cast<std::uint32_t>(channels), 2);
  PutLe(out, static_cast<std::uint32_t>(rate), 4);
  PutLe(out, static_cast<std::uint32_t>(rate * blockAlign), 4);
  PutLe(out, static_cast<std::uint32_t>(blockAlign), 2);
  PutLe(out, static_cast<std::uint32_t>(bits), 2);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  PutLe(out, static_cast<std::uint32_t>(data.size()), 4);
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// The synthesised files, decoded without a device as a headless run does.
class SynthesisedSounds : public ::testing::Test {
 protected:
  void SetUp() override { AudioDevice::Open(true); }
  void TearDown() override { AudioDevice::Close(); }
};

TEST_F(SynthesisedSounds, EffectsAreShortAudibleUnclippedAndClickFree) {
  for (const std::string& name : kEffects) {
    SCOPED_TRACE(name);
    std::string error;
    const auto clip = DecodeSound(name, error);
    ASSERT_TRUE(clip.has_value()) << error;
    EXPECT_GT(clip->DurationSeconds(), 0.03);
    EXPECT_LT(clip->DurationSeconds(), 1.5);
    const auto samples = clip->Samples();
    // Between -12 and -1 dB the loudest sample lies between about 8231 and 29204, loud enough to
    // hear yet short of the clipping limit.
    EXPECT_LT(PeakDb(samples), -1.0);
    EXPECT_GT(PeakDb(samples), -12.0);
    // One loud spike would satisfy the peak check, so the RMS level also has to reach about 583
    // over the whole clip.
    EXPECT_GT(RmsDb(samples), -35.0);
    // Edges that start or stop away from zero click.
    const int channels = clip->Channels();
    for (int c = 0; c < channels; ++c) {
      // Samples are interleaved, so the first frame is at indices 0 to channels - 1. The limit of
      // 330 is about 1% of full scale.
      EXPECT_LT(std::abs(samples[static_cast<std::size_t>(c)]), 330);
      // Counts back from the end to the same channel of the last frame: with two channels, c = 0
      // reads size - 2 and c = 1 reads size - 1.
      EXPECT_LT(std::abs(samples[samples.size() - static_cast<std::size_t>(channels - c)]), 330);
    }
  }
}

TEST_F(SynthesisedSounds, MusicLoopsWithoutASeamAndSitsBelowTheEffects) {
  std::string error;
  const auto music = DecodeSound("music.wav", error);
  ASSERT_TRUE(music.has_value()) << error;
  EXPECT_GE(music->DurationSeconds(), 16.0);
  EXPECT_LE(music->DurationSeconds(), 24.0);
  const auto samples = music->Samples();
  const double musicPeak = PeakDb(samples);
  EXPECT_GT(RmsDb(samples), -35.0);
  for (const std::string& name : kEffects) {
    const auto effect = DecodeSound(name, error);
    ASSERT_TRUE(effect.has_value()) << error;
    // The quietest effect sets the limit: if it peaks at -6 dB, the music has to stay under -8 dB.
    EXPECT_LT(musicPeak, PeakDb(effect->Samples()) - 2.0) << name;
  }

  // Seamless: the step from the last frame back to the first is no bigger than the
  // loop's usual step from one frame to the next...
  const auto channels = static_cast<std::size_t>(music->Channels());
  const std::size_t frames = music->FrameCount();
  for (std::size_t c = 0; c < channels; ++c) {
    double sum = 0.0;
    for (std::size_t f = 1; f < frames; ++f) {
      // The subtraction is done in int, so a swing from -32768 to 32767 does not overflow before
      // it becomes a double.
      const double step = samples[f * channels + c] - samples[(f - 1) * channels + c];
      sum += step * step;
    }
    // The root mean square of the frames - 1 steps inside the loop. With a usual step of 200, the
    // seam may be up to 600.
    const double usualStep = std::sqrt(sum / static_cast<double>(frames - 1));
    const double seam = std::abs(samples[(frames - 1) * channels + c] - samples[c]);
    EXPECT_LE(seam, 3.0 * usualStep) << "channel " << c;
  }
  // ...and not by fading both ends to silence, which would leave a gap in every repeat.
  const std::size_t window = channels * AudioDevice::kFrequency / 10;
  // The window is a tenth of a second across all channels. An RMS of -45 dB is a level of about
  // 184, so the ends may be 10 dB quieter than the floor for the whole track but not silent.
  EXPECT_GT(RmsDb(samples.first(window)), -45.0);
  EXPECT_GT(RmsDb(samples.last(window)), -45.0);
}

// Decoding, with a device open (on SDL's dummy driver, no hardware needed) and without.
class AudioClipDecode : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    // The parameter says whether a device is open while Open takes the opposite, headless, hence
    // the negation.
    AudioDevice::Open(!GetParam());
    // Stops the test if the device did not open; otherwise the DeviceOpen run would silently
    // repeat the headless one.
    ASSERT_EQ(AudioDevice::IsSounding(), GetParam());
  }
  void TearDown() override { AudioDevice::Close(); }

  // As a member it is constructed before SetUp opens the device and destroyed after TearDown has
  // closed it, so the driver choice covers the device's whole life.
  audio_test::ScopedEnv m_Driver{"SDL_AUDIODRIVER", "dummy"};
};

TEST_P(AudioClipDecode, UndecodableBytesGiveTheDecoderMessage) {
  const std::vector<std::uint8_t> someSamples(64, 0x40);
  const struct {
    const char* what;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"no bytes", {}},
      {"plain text", Bytes("this is not a sound file at all, just some words")},
      {"a RIFF header with no chunks", Bytes("RIFF\x04\0\0\0WAVE")},
      {"zero channels", Wav(1, 0, 44100, 16, someSamples)},
      {"an unknown sample encoding", Wav(0x7777, 1, 44100, 16, someSamples)},
      {"zero sample rate", Wav(1, 1, 0, 16, someSamples)},
  };
  for (const auto& c : cases) {
    // A fresh string for each case, so that a message left by one failure cannot satisfy the check
    // for the next.
    std::string error;
    EXPECT_FALSE(AudioClip::Decode("bad.wav", c.bytes, error).has_value()) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

TEST_P(AudioClipDecode, OtherWavFormatsArriveInTheOutputFormat) {
  // 0.1 s of an 8-bit mono square wave at 22050 Hz.
  std::vector<std::uint8_t> square(2205);
  // 8-bit WAV samples are unsigned around 0x80, so 0xC0 and 0x40 are 64 above and below the
  // centre, half of full scale or about -6 dB. The -9 dB check below leaves some room for loss in
  // the conversion.
  for (std::size_t i = 0; i < square.size(); ++i) square[i] = (i / 50) % 2 == 0 ? 0xC0 : 0x40;
  std::string error;
  const auto clip = AudioClip::Decode("square.wav", Wav(1, 1, 22050, 8, square), error);
  ASSERT_TRUE(clip.has_value()) << error;
  EXPECT_EQ(clip->Name(), "square.wav");
  EXPECT_EQ(clip->Frequency(), AudioDevice::kFrequency);
  EXPECT_EQ(clip->Channels(), AudioDevice::kChannels);
  EXPECT_NEAR(clip->DurationSeconds(), 0.1, 0.005);
  EXPECT_GT(PeakDb(clip->Samples()), -9.0);
}

INSTANTIATE_TEST_SUITE_P(Modes, AudioClipDecode, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "DeviceOpen" : "Headless"; });

TEST(AudioClipDecodeModes, HeadlessClipsMatchTheMixersClips) {
  std::string error;
  AudioDevice::Open(true);
  const auto headless = DecodeSound("merge.wav", error);
  ASSERT_TRUE(headless.has_value()) << error;

  const audio_test::ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  // Switches from headless to sounding while the headless clip is still held, so both decodes can
  // be compared afterwards.
  AudioDevice::Open(false);
  ASSERT_TRUE(AudioDevice::IsSounding());
  const auto mixed = DecodeSound("merge.wav", error);
  // Closed ahead of the next ASSERT, which would leave the test at once on failure and skip a
  // later Close.
  AudioDevice::Close();
  ASSERT_TRUE(mixed.has_value()) << error;

  EXPECT_EQ(headless->Frequency(), mixed->Frequency());
  EXPECT_EQ(headless->Channels(), mixed->Channels());
  // Has to be an ASSERT: the std::equal below takes no end for the second range and would read
  // past a shorter one.
  ASSERT_EQ(headless->Samples().size(), mixed->Samples().size());
  EXPECT_TRUE(std::equal(headless->Samples().begin(), headless->Samples().end(), mixed->Samples().begin()));
}

// The music is played from its file: the clip reads the length from the header alone,
// the length the whole decoded file has, and the mixer streams it on an open device. A
// file that is not a WAV file, or not there, gives no clip and says why.
TEST(AudioClipStream, KnowsItsLengthFromTheHeaderAndPlaysThroughTheMixer) {
  std::string error;
  AudioDevice::Open(true);
  const auto whole = DecodeSound("music.wav", error);
  ASSERT_TRUE(whole.has_value()) << error;
  const auto streamed = AudioClip::Stream("music.wav", audio_test::SoundPath("music.wav"), error);
  ASSERT_TRUE(streamed.has_value()) << error;
  EXPECT_TRUE(streamed->IsStreamed());
  EXPECT_TRUE(streamed->Samples().empty());
  EXPECT_NEAR(static_cast<double>(streamed->FrameCount()), static_cast<double>(whole->FrameCount()), 1.0);

  const audio_test::ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  AudioDevice::Open(false);
  ASSERT_TRUE(AudioDevice::IsSounding());
  // Emptied just before PlayLoop, so that a line found afterwards comes from starting the music.
  engine::Debug::ClearHistory();
  AudioDevice::PlayLoop(*streamed);
  EXPECT_TRUE(AudioDevice::IsPlaying());
  // The message is only built when the check fails, so front() is never called on an empty
  // history.
  EXPECT_TRUE(engine::Debug::History().empty()) << engine::Debug::History().front();
  AudioDevice::Pause();
  EXPECT_FALSE(AudioDevice::IsPlaying());
  AudioDevice::Resume();
  EXPECT_TRUE(AudioDevice::IsPlaying());
  AudioDevice::Close();

  for (const std::string& path : {audio_test::SoundPath("missing.wav"), std::string(NUMRISE_ASSET_DIR) + "/ads.json"}) {
    error.clear();
    EXPECT_FALSE(AudioClip::Stream("bad", path, error).has_value()) << path;
    EXPECT_FALSE(error.empty()) << path;
  }
}

}  // namespace
