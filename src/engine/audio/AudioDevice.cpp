#include "engine/audio/AudioDevice.h"

#include <SDL.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/MixerLibrary.h"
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

bool g_sounding = false;
// The mixer while the device is open.
const MixerLibrary* g_mixer = nullptr;
// The streamed music playing, if the loop is a streamed clip.
Mix_Music* g_music = nullptr;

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

bool OpenMixer() {
  std::string error;
  const MixerLibrary* mixer = MixerLibrary::Load(error);
  if (mixer == nullptr) {
    Debug::LogError("Audio: no sound mixer (" + error + "), the game runs silent");
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Debug::LogError(std::string("Audio: no sound device (") + SDL_GetError() + "), the game runs silent");
    return false;
  }
  if (mixer->OpenAudio(AudioDevice::kFrequency, AUDIO_S16SYS, AudioDevice::kChannels, kBufferFrames) != 0) {
    Debug::LogError(std::string("Audio: no sound device (") + SDL_GetError() + "), the game runs silent");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  mixer->AllocateChannels(kMixerChannels);
  mixer->ReserveChannels(1);
  mixer->GroupChannels(kMusicChannel + 1, kMixerChannels - 1, kEffectsGroup);
  g_mixer = mixer;
  return true;
}

}  // namespace

void AudioDevice::Open(bool headless) {
  Close();
  g_played.clear();
  if (!headless) g_sounding = OpenMixer();
}

void AudioDevice::Close() {
  if (g_sounding) {
    StopStream();
    g_mixer->HaltChannel(-1);
    g_mixer->CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_sounding = false;
    g_mixer = nullptr;
  }
  g_musicPlaying = false;
  g_loopName.clear();
}

bool AudioDevice::IsSounding() { return g_sounding; }

// The mixer is opened by Open alone, once per session.
bool AudioDevice::SoundsNothingThisSession() { return !g_sounding; }

void AudioDevice::PlayOneShot(const AudioClip& clip) {
  Record(clip.Name());
  if (!g_sounding || !clip.m_Chunk) return;
  if (g_mixer->PlayChannelTimed(-1, clip.m_Chunk.get(), 0, -1) != -1) return;
  const int oldest = g_mixer->GroupOldest(kEffectsGroup);
  if (oldest != -1) g_mixer->PlayChannelTimed(oldest, clip.m_Chunk.get(), 0, -1);
}

void AudioDevice::PlayLoop(const AudioClip& clip) {
  g_loopName = clip.Name();
  g_musicPlaying = true;
  if (!g_sounding) return;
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
  if (g_sounding && g_music) g_mixer->PauseMusic();
  if (g_sounding) g_mixer->Pause(kMusicChannel);
}

void AudioDevice::Resume() {
  if (g_musicPlaying || g_loopName.empty()) return;
  g_musicPlaying = true;
  if (g_sounding && g_music) g_mixer->ResumeMusic();
  if (g_sounding) g_mixer->Resume(kMusicChannel);
}

bool AudioDevice::IsPlaying() { return g_musicPlaying; }

const std::string& AudioDevice::LoopClipName() { return g_loopName; }

const std::vector<std::string>& AudioDevice::PlayedClipNames() { return g_played; }

void AudioDevice::ClearPlayedClipNames() { g_played.clear(); }

}  // namespace engine
