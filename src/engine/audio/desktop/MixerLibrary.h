#pragma once
#include <SDL_mixer.h>

#include <string>

namespace engine {

// SDL_mixer, loaded when a sound device is first opened rather than linked: a run that
// opens none (headless, the tests of the rules) then never maps it and the dozen codec
// and synthesiser libraries it brings with it, a tenth of such a run's memory.
struct MixerLibrary {
  decltype(&Mix_OpenAudio) OpenAudio = nullptr;
  decltype(&Mix_CloseAudio) CloseAudio = nullptr;
  decltype(&Mix_QuerySpec) QuerySpec = nullptr;
  decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
  decltype(&Mix_ReserveChannels) ReserveChannels = nullptr;
  decltype(&Mix_GroupChannels) GroupChannels = nullptr;
  decltype(&Mix_GroupOldest) GroupOldest = nullptr;
  decltype(&Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
  decltype(&Mix_FreeChunk) FreeChunk = nullptr;
  decltype(&Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
  decltype(&Mix_HaltChannel) HaltChannel = nullptr;
  decltype(&Mix_Pause) Pause = nullptr;
  decltype(&Mix_Resume) Resume = nullptr;
  decltype(&Mix_LoadMUS) LoadMUS = nullptr;
  decltype(&Mix_FreeMusic) FreeMusic = nullptr;
  decltype(&Mix_PlayMusic) PlayMusic = nullptr;
  decltype(&Mix_HaltMusic) HaltMusic = nullptr;
  decltype(&Mix_PauseMusic) PauseMusic = nullptr;
  decltype(&Mix_ResumeMusic) ResumeMusic = nullptr;
  decltype(&Mix_Playing) Playing = nullptr;
  // Optional (SDL_mixer 2.6 and later): where the music is, so that a device that slept
  // carries the music on from there; nullptr where the library has none.
  decltype(&Mix_GetMusicPosition) GetMusicPosition = nullptr;
  decltype(&Mix_SetMusicPosition) SetMusicPosition = nullptr;

  // The library, loaded now if it was not yet; nullptr when it cannot be, with the
  // reason in error.
  static const MixerLibrary* Load(std::string& error);
  // The library if it has been loaded, else nullptr (never loads it).
  static const MixerLibrary* Loaded();
};

}  // namespace engine
