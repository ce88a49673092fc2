#pragma once
#include <SDL_mixer.h>

#include "engine/audio/AudioClip.h"

namespace engine {

// A clip's samples as SDL_mixer holds them: the chunk it decoded them into while the
// device was open, freed by the mixer that made it.
struct AudioClip::Chunk {
  Mix_Chunk* mixer = nullptr;
};

}  // namespace engine
