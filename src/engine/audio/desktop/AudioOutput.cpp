// The desktop's sound output: SDL_mixer on the system's audio device, loaded at the
// first Open that wants sound (MixerLibrary).
#include "engine/audio/AudioOutput.h"

#include <SDL.h>

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/desktop/AudioClipChunk.h"
#include "engine/audio/desktop/MixerLibrary.h"
#include "engine/core/Debug.h"

namespace engine {
namespace {
// An effect starts within about 46 ms of its tap, inside the lag by which a sound can
// follow what the eye sees unnoticed. The mixing thread wakes once a buffer: half as
// small, it would start a third sooner, for twice the wakes (the sound's main cost in play,
// as the music keeps the device open).
constexpr int kBufferFrames = 2048;
constexpr int kMixerChannels = 16;
// Channel 0 is kept for the music so that effects never take it over.
constexpr int kMusicChannel = 0;
constexpr int kEffectsGroup = 1;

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
// Where the loop's stream stood when the device went to sleep.
double g_musicPosition = 0.0;

void StopStream() {
  if (!g_music) return;
  g_mixer->HaltMusic();
  g_mixer->FreeMusic(g_music);
  g_music = nullptr;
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

void AudioOutput::Open(bool headless) {
  if (headless) return;
  std::string error;
  g_mixer = MixerLibrary::Load(error);
  if (g_mixer == nullptr) {
    Debug::LogError("Audio: no sound mixer (" + error + "), the game runs silent");
    return;
  }
  g_sounding = g_awake = OpenMixer(*g_mixer);
}

void AudioOutput::Close() {
  if (g_awake) CloseMixer();
  g_sounding = false;
  g_mixer = nullptr;
  g_musicPosition = 0.0;
}

// The mixer is found by Open alone, once per session.
AudioOutput::State AudioOutput::Now() {
  if (!g_sounding) return State::Silent;
  return g_awake ? State::Open : State::Asleep;
}

bool AudioOutput::Wake() {
  if (g_awake) return true;
  if (!g_sounding) return false;
  g_awake = OpenMixer(*g_mixer);
  // A device that will not open again leaves the rest of the session silent.
  if (!g_awake) g_sounding = false;
  return g_awake;
}

void AudioOutput::SleepIfSilent() {
  if (!g_awake || AnEffectSounds()) return;
  g_musicPosition = g_music && g_mixer->GetMusicPosition ? std::max(0.0, g_mixer->GetMusicPosition(g_music)) : 0.0;
  CloseMixer();
}

void AudioOutput::PlayOneShot(const AudioClip& clip) {
  if (!clip.m_Chunk || !Wake()) return;
  Mix_Chunk* const chunk = clip.m_Chunk->mixer;
  if (g_mixer->PlayChannelTimed(-1, chunk, 0, -1) != -1) return;
  const int oldest = g_mixer->GroupOldest(kEffectsGroup);
  if (oldest != -1) g_mixer->PlayChannelTimed(oldest, chunk, 0, -1);
}

void AudioOutput::PlayLoop(const AudioClip& clip) {
  g_musicPosition = 0.0;
  if (!Wake()) return;
  StopStream();
  g_mixer->HaltChannel(kMusicChannel);
  if (clip.IsStreamed()) {
    g_music = g_mixer->LoadMUS(clip.StreamPath().c_str());
    if (!g_music || g_mixer->PlayMusic(g_music, -1) != 0)
      Debug::LogError("Audio: cannot play " + clip.StreamPath() + " (" + SDL_GetError() + ")");
    return;
  }
  if (clip.m_Chunk) g_mixer->PlayChannelTimed(kMusicChannel, clip.m_Chunk->mixer, -1, -1);
}

void AudioOutput::PauseLoop() {
  if (!g_awake) return;
  if (g_music) g_mixer->PauseMusic();
  g_mixer->Pause(kMusicChannel);
}

void AudioOutput::ResumeLoop(const AudioClip& clip) {
  if (g_awake) {
    if (g_music) g_mixer->ResumeMusic();
    g_mixer->Resume(kMusicChannel);
    return;
  }
  // The device slept since the pause: the music starts again where it stood.
  const double from = g_musicPosition;
  PlayLoop(clip);
  if (g_music && from > 0.0 && g_mixer->SetMusicPosition) g_mixer->SetMusicPosition(from);
}

}  // namespace engine
