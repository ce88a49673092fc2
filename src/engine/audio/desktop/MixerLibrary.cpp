/*
 * Fills one process-wide table of SDL_mixer function pointers by looking the functions up at run
 * time. The first successful load opens the library, resolves the required names into a local
 * table and only then copies it to the shared one and sets the flag; later calls return that table
 * at once. A failed load leaves the flag unset, so the next call starts again from the beginning.
 */
#include "engine/audio/desktop/MixerLibrary.h"

#include "engine/core/desktop/SharedLibrary.h"

namespace engine {
namespace {

// The name the system's loader knows the library by (its soname).
constexpr const char* kLibraryName = "libSDL2_mixer-2.0.so.0";

MixerLibrary g_library;
bool g_loaded = false;

}  // namespace

const MixerLibrary* MixerLibrary::Load(std::string& error) {
  if (g_loaded) return &g_library;
  SharedLibrary library(kLibraryName);
  if (!library.Open(error)) return nullptr;
  // Filled locally so that a lookup failing halfway never leaves a partly filled table in
  // g_library.
  MixerLibrary found;
  error.clear();
  // The single & is deliberate: unlike &&, it runs each lookup even after one has failed, so error
  // is passed through all of them.
  const bool complete =
      library.Find("Mix_OpenAudio", found.OpenAudio, error) & library.Find("Mix_CloseAudio", found.CloseAudio, error) &
      library.Find("Mix_QuerySpec", found.QuerySpec, error) &
      library.Find("Mix_AllocateChannels", found.AllocateChannels, error) &
      library.Find("Mix_ReserveChannels", found.ReserveChannels, error) &
      library.Find("Mix_GroupChannels", found.GroupChannels, error) &
      library.Find("Mix_GroupOldest", found.GroupOldest, error) &
      library.Find("Mix_LoadWAV_RW", found.LoadWAV_RW, error) & library.Find("Mix_FreeChunk", found.FreeChunk, error) &
      library.Find("Mix_PlayChannelTimed", found.PlayChannelTimed, error) &
      library.Find("Mix_HaltChannel", found.HaltChannel, error) & library.Find("Mix_Pause", found.Pause, error) &
      library.Find("Mix_Resume", found.Resume, error) & library.Find("Mix_LoadMUS", found.LoadMUS, error) &
      library.Find("Mix_FreeMusic", found.FreeMusic, error) & library.Find("Mix_PlayMusic", found.PlayMusic, error) &
      library.Find("Mix_HaltMusic", found.HaltMusic, error) & library.Find("Mix_PauseMusic", found.PauseMusic, error) &
      library.Find("Mix_ResumeMusic", found.ResumeMusic, error) & library.Find("Mix_Playing", found.Playing, error);
  if (!complete) {
    library.Close();
    return nullptr;
  }
  // Older builds of the library have no music position: looked up without a word.
  std::string optional;
  // These results are ignored and their messages go to a string nobody reads, so error stays free
  // of them and a missing function does not fail the load.
  library.Find("Mix_GetMusicPosition", found.GetMusicPosition, optional);
  library.Find("Mix_SetMusicPosition", found.SetMusicPosition, optional);
  // Kept loaded for the rest of the run: clips hold chunks it made.
  g_library = found;
  g_loaded = true;
  return &g_library;
}

const MixerLibrary* MixerLibrary::Loaded() { return g_loaded ? &g_library : nullptr; }

}  // namespace engine
