#include "engine/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/AudioClip.h"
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
bool g_musicPlaying = false;
std::string g_loopName;
std::vector<std::string> g_played;

void Record(const std::string& name) {
  if (g_played.size() >= kRecordLimit) g_played.erase(g_played.begin());
  g_played.push_back(name);
}

bool OpenMixer() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Debug::LogError(std::string("Audio: no sound device (") + SDL_GetError() + "), the game runs silent");
    return false;
  }
  if (Mix_OpenAudio(AudioDevice::kFrequency, AUDIO_S16SYS, AudioDevice::kChannels, kBufferFrames) != 0) {
    Debug::LogError(std::string("Audio: no sound device (") + Mix_GetError() + "), the game runs silent");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(kMixerChannels);
  Mix_ReserveChannels(1);
  Mix_GroupChannels(kMusicChannel + 1, kMixerChannels - 1, kEffectsGroup);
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
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_sounding = false;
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
  if (Mix_PlayChannel(-1, clip.m_Chunk.get(), 0) != -1) return;
  const int oldest = Mix_GroupOldest(kEffectsGroup);
  if (oldest != -1) Mix_PlayChannel(oldest, clip.m_Chunk.get(), 0);
}

void AudioDevice::PlayLoop(const AudioClip& clip) {
  g_loopName = clip.Name();
  g_musicPlaying = true;
  if (!g_sounding || !clip.m_Chunk) return;
  Mix_PlayChannel(kMusicChannel, clip.m_Chunk.get(), -1);
}

void AudioDevice::Pause() {
  if (!g_musicPlaying) return;
  g_musicPlaying = false;
  if (g_sounding) Mix_Pause(kMusicChannel);
}

void AudioDevice::Resume() {
  if (g_musicPlaying || g_loopName.empty()) return;
  g_musicPlaying = true;
  if (g_sounding) Mix_Resume(kMusicChannel);
}

bool AudioDevice::IsPlaying() { return g_musicPlaying; }

const std::string& AudioDevice::LoopClipName() { return g_loopName; }

const std::vector<std::string>& AudioDevice::PlayedClipNames() { return g_played; }

void AudioDevice::ClearPlayedClipNames() { g_played.clear(); }

}  // namespace engine
