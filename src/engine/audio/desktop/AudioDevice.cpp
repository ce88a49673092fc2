#include "engine/audio/AudioDevice.h"

#include <SDL.h>

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/desktop/MixerLibrary.h"
#include "engine/core/Debug.h"

namespace engine {
namespace {
// Small enough that an effect starts within about 23 ms of its tap.
constexpr int kBufferFrames = 1024;
constexpr int kMixerChannels = 16;
// Channel 0 is kept for the music so that effects never take it over.
constexpr int kMusicChannel = 0;
constexpr int kEffectsGroup = 1;
constexpr std::size_t kRecordLimit = 1024;

// Whether this session has a mixer: a device opened at Open, asleep or awake since.
bool g_sounding = false;
// Whether the device is open now. It sleeps (closed, its thread gone) while nothing
// sounds and wakes at the next sound: an open device mixes silence tens of times a
// second, the main cost of a window at rest with the sound off.
bool g_awake = false;
// The mixer while the session has one.
const MixerLibrary* g_mixer = nullptr;
// The streamed music playing, if the loop is a streamed clip.
Mix_Music* g_music = nullptr;
// The music clip last set by PlayLoop (kept alive by its owner while it plays), and where
// its stream stood when the device went to sleep.
const AudioClip* g_loopClip = nullptr;
double g_musicPosition = 0.0;

void StopStream() {
  if (!g_music) return;
  g_mixer->HaltMusic();
  g_mixer->FreeMusic(g_music);
  g_music = nullptr;
}
bool g_musicPlaying = false;
std::string g_loopName;
std::vector<std::string> g_played;

void Record(const std::string& name) {
  if (g_played.size() >= kRecordLimit) g_played.erase(g_played.begin());
  g_played.push_back(name);
}

bool OpenMixer(const MixerLibrary& mixer) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Debug::LogError(std::string("Audio: no sound device (") + SDL_GetError() + "), the game runs silent");
    return false;
  }
  if (mixer.OpenAudio(AudioDevice::kFrequency, AUDIO_S16SYS, AudioDevice::kChannels, kBufferFrames) != 0) {
    Debug::LogError(std::string("Audio: no sound device (") + SDL_GetError() + "), the game runs silent");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  mixer.AllocateChannels(kMixerChannels);
  mixer.ReserveChannels(1);
  mixer.GroupChannels(kMusicChannel + 1, kMixerChannels - 1, kEffectsGroup);
  return true;
}

void CloseMixer() {
  StopStream();
  g_mixer->HaltChannel(-1);
  g_mixer->CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  g_awake = false;
}

bool AnEffectSounds() {
  for (int channel = kMusicChannel + 1; channel < kMixerChannels; ++channel)
    if (g_mixer->Playing(channel)) return true;
  return false;
}

}  // namespace

void AudioDevice::Open(bool headless) {
  Close();
  g_played.clear();
  if (headless) return;
  std::string error;
  g_mixer = MixerLibrary::Load(error);
  if (g_mixer == nullptr) {
    Debug::LogError("Audio: no sound mixer (" + error + "), the game runs silent");
    return;
  }
  g_sounding = g_awake = OpenMixer(*g_mixer);
}

void AudioDevice::Close() {
  if (g_awake) CloseMixer();
  g_sounding = false;
  g_mixer = nullptr;
  g_musicPlaying = false;
  g_loopName.clear();
  g_loopClip = nullptr;
  g_musicPosition = 0.0;
}

bool AudioDevice::IsSounding() { return g_sounding; }

bool AudioDevice::IsDeviceOpen() { return g_awake; }

bool AudioDevice::Wake() {
  if (g_awake) return true;
  if (!g_sounding) return false;
  g_awake = OpenMixer(*g_mixer);
  // A device that will not open again leaves the rest of the session silent.
  if (!g_awake) g_sounding = false;
  return g_awake;
}

// The mixer is found by Open alone, once per session.
bool AudioDevice::SoundsNothingThisSession() { return !g_sounding; }

void AudioDevice::Update() {
  if (!g_awake || g_musicPlaying || AnEffectSounds()) return;
  g_musicPosition = g_music && g_mixer->GetMusicPosition ? std::max(0.0, g_mixer->GetMusicPosition(g_music)) : 0.0;
  CloseMixer();
}

void AudioDevice::PlayOneShot(const AudioClip& clip) {
  Record(clip.Name());
  if (!clip.m_Chunk || !Wake()) return;
  if (g_mixer->PlayChannelTimed(-1, clip.m_Chunk.get(), 0, -1) != -1) return;
  const int oldest = g_mixer->GroupOldest(kEffectsGroup);
  if (oldest != -1) g_mixer->PlayChannelTimed(oldest, clip.m_Chunk.get(), 0, -1);
}

void AudioDevice::PlayLoop(const AudioClip& clip) {
  g_loopName = clip.Name();
  g_loopClip = &clip;
  g_musicPosition = 0.0;
  g_musicPlaying = true;
  if (!Wake()) return;
  StopStream();
  g_mixer->HaltChannel(kMusicChannel);
  if (clip.IsStreamed()) {
    g_music = g_mixer->LoadMUS(clip.m_StreamPath.c_str());
    if (!g_music || g_mixer->PlayMusic(g_music, -1) != 0)
      Debug::LogError("Audio: cannot play " + clip.m_StreamPath + " (" + SDL_GetError() + ")");
    return;
  }
  if (clip.m_Chunk) g_mixer->PlayChannelTimed(kMusicChannel, clip.m_Chunk.get(), -1, -1);
}

void AudioDevice::Pause() {
  if (!g_musicPlaying) return;
  g_musicPlaying = false;
  if (!g_awake) return;
  if (g_music) g_mixer->PauseMusic();
  g_mixer->Pause(kMusicChannel);
}

void AudioDevice::Resume() {
  if (g_musicPlaying || g_loopName.empty()) return;
  g_musicPlaying = true;
  if (g_awake) {
    if (g_music) g_mixer->ResumeMusic();
    g_mixer->Resume(kMusicChannel);
    return;
  }
  // The device slept since the pause: the music starts again where it stood.
  if (!g_loopClip) return;
  const double from = g_musicPosition;
  PlayLoop(*g_loopClip);
  if (g_music && from > 0.0 && g_mixer->SetMusicPosition) g_mixer->SetMusicPosition(from);
}

bool AudioDevice::IsPlaying() { return g_musicPlaying; }

const std::string& AudioDevice::LoopClipName() { return g_loopName; }

const std::vector<std::string>& AudioDevice::PlayedClipNames() { return g_played; }

void AudioDevice::ClearPlayedClipNames() { g_played.clear(); }

}  // namespace engine
