#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace audiocheck {

// The sample layout of a headerless recording: SDL's disk audio driver writes the
// device's samples as they are, without a header.
struct RawFormat {
  enum class Sample { Signed16, Float32 };
  Sample sample = Sample::Signed16;
  int channels = 2;
  int rate = 44100;
};

// Sound as frames of interleaved samples from -1 to 1.
struct Recording {
  int channels = 0;
  int rate = 0;
  std::vector<float> samples;

  std::size_t FrameCount() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
  double Seconds() const { return rate > 0 ? static_cast<double>(FrameCount()) / rate : 0.0; }

  // A RIFF/WAVE file (integer PCM of 16 bits or 32-bit float) is read by its header;
  // anything else as raw samples of `raw`. Nothing, with `error` saying why, when the file
  // cannot be read or its header describes samples this tool does not read.
  static std::optional<Recording> Load(const std::string& path, const RawFormat& raw, std::string& error);
  static std::optional<Recording> FromBytes(const std::vector<std::uint8_t>& bytes, const RawFormat& raw,
                                            std::string& error);
};

}  // namespace audiocheck
