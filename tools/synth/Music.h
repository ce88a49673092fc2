#pragma once
#include "SampleBuffer.h"

namespace synth {

// The background loop: 20 seconds of soft pads, a round bass and a simple melody on the
// C major pentatonic scale, in stereo with a little room. It is periodic: its last frame
// flows into its first, so it loops without a seam. Its peak stays well below the
// effects so that they sit above it.
SampleBuffer MakeMusic();

}  // namespace synth
