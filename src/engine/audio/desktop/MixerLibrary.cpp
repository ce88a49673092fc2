#include "engine/audio/desktop/MixerLibrary.h"

#include <SDL.h>

namespace engine {
namespace {

// The name the system's loader knows the library by (its soname).
constexpr const char* kLibraryName = "libSDL2_mixer-2.0.so.0";

MixerLibrary g_library;
bool g_loaded = false;

template <class Function>
bool Find(void* handle, const char* name, Function& out, std::string& error) {
  out = reinterpret_cast<Function>(SDL_LoadFunction(handle, name));
  if (out == nullptr && error.empty()) error = std::string(kLibraryName) + " has no " + name;
  return out != nullptr;
}

}  // namespace

const MixerLibrary* MixerLibrary::Load(std::string& error) {
  if (g_loaded) return &g_library;
  void* handle = SDL_LoadObject(kLibraryName);
  if (handle == nullptr) {
    error = SDL_GetError();
    return nullptr;
  }
  MixerLibrary found;
  error.clear();
  const bool complete =
      Find(handle, "Mix_OpenAudio", found.OpenAudio, error) & Find(handle, "Mix_CloseAudio", found.CloseAudio, error) &
      Find(handle, "Mix_QuerySpec", found.QuerySpec, error) &
      Find(handle, "Mix_AllocateChannels", found.AllocateChannels, error) &
      Find(handle, "Mix_ReserveChannels", found.ReserveChannels, error) &
      Find(handle, "Mix_GroupChannels", found.GroupChannels, error) &
      Find(handle, "Mix_GroupOldest", found.GroupOldest, error) &
      Find(handle, "Mix_LoadWAV_RW", found.LoadWAV_RW, error) & Find(handle, "Mix_FreeChunk", found.FreeChunk, error) &
      Find(handle, "Mix_PlayChannelTimed", found.PlayChannelTimed, error) &
      Find(handle, "Mix_HaltChannel", found.HaltChannel, error) & Find(handle, "Mix_Pause", found.Pause, error) &
      Find(handle, "Mix_Resume", found.Resume, error) & Find(handle, "Mix_LoadMUS", found.LoadMUS, error) &
      Find(handle, "Mix_FreeMusic", found.FreeMusic, error) & Find(handle, "Mix_PlayMusic", found.PlayMusic, error) &
      Find(handle, "Mix_HaltMusic", found.HaltMusic, error) & Find(handle, "Mix_PauseMusic", found.PauseMusic, error) &
      Find(handle, "Mix_ResumeMusic", found.ResumeMusic, error) & Find(handle, "Mix_Playing", found.Playing, error);
  if (!complete) {
    SDL_UnloadObject(handle);
    return nullptr;
  }
  found.GetMusicPosition =
      reinterpret_cast<decltype(found.GetMusicPosition)>(SDL_LoadFunction(handle, "Mix_GetMusicPosition"));
  found.SetMusicPosition =
      reinterpret_cast<decltype(found.SetMusicPosition)>(SDL_LoadFunction(handle, "Mix_SetMusicPosition"));
  // Kept loaded for the rest of the run: clips hold chunks it made.
  g_library = found;
  g_loaded = true;
  return &g_library;
}

const MixerLibrary* MixerLibrary::Loaded() { return g_loaded ? &g_library : nullptr; }

}  // namespace engine
