#pragma once
#include "SampleBuffer.h"

// The game's short sound effects, mono, each normalised to its own peak level and faded
// at both ends.
namespace synth {

SampleBuffer MakeButton();
SampleBuffer MakeMerge();
SampleBuffer MakeBreak();
SampleBuffer MakeUndo();
SampleBuffer MakeWrong();
SampleBuffer MakeGameOver();

}  // namespace synth
