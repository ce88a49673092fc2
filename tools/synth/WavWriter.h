#pragma once
#include <string>

#include "SampleBuffer.h"

namespace synth {

// Writes a buffer as a 16-bit PCM RIFF/WAVE file at the buffer's rate.
class WavWriter {
 public:
  // False with a reason in error when the file cannot be written. The file appears
  // complete or not at all: it is written beside the target and then renamed.
  static bool Write(const std::string& path, const SampleBuffer& buffer, std::string& error);
};

}  // namespace synth
