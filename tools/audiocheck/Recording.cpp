/*
 * Turns the bytes of a file into interleaved float samples. Load reads the whole file and hands it
 * to FromBytes, which goes by the first bytes: a WAV is walked chunk by chunk, and anything else
 * is decoded with the caller's raw format. Both paths share Decode and then drop an incomplete
 * last frame. A failure comes back as an empty result with its reason in the error string.
 */
#include "Recording.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

namespace audiocheck {
namespace {

constexpr std::uint16_t kPcm = 1;
constexpr std::uint16_t kFloat = 3;
constexpr std::uint16_t kExtensible = 0xFFFE;

std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t U32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

bool IsWave(const std::vector<std::uint8_t>& bytes) {
  return bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 &&
         std::memcmp(bytes.data() + 8, "WAVE", 4) == 0;
}

// Little-endian samples, as both WAV files and SDL's native formats on this platform hold them.
void Decode(const std::uint8_t* data, std::size_t size, RawFormat::Sample sample, std::vector<float>& out) {
  if (sample == RawFormat::Sample::Signed16) {
    out.reserve(size / 2);
    // The bound leaves out an odd last byte. Dividing by 32768 maps -32768 to exactly -1 and 32767
    // to just under 1.
    for (std::size_t i = 0; i + 1 < size; i += 2)
      out.push_back(static_cast<float>(static_cast<std::int16_t>(U16(data + i))) / 32768.0f);
  } else {
    out.reserve(size / 4);
    for (std::size_t i = 0; i + 3 < size; i += 4) {
      const std::uint32_t bits = U32(data + i);
      float v;
      // Copying the bits reinterprets them as a float without breaking the aliasing rules, as a
      // pointer cast would.
      std::memcpy(&v, &bits, sizeof v);
      out.push_back(v);
    }
  }
}

std::optional<Recording> FromWave(const std::vector<std::uint8_t>& bytes, std::string& error) {
  std::optional<RawFormat> format;
  // The first chunk follows the 12 bytes that IsWave has checked, so this relies on FromBytes
  // calling it first.
  std::size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const std::uint8_t* chunk = bytes.data() + at;
    const std::uint32_t size = U32(chunk + 4);
    const std::size_t body = at + 8;
    // The loop condition guarantees that body is within the file, so this cannot wrap below zero.
    // The size in the chunk header may claim more than is left.
    const std::size_t available = bytes.size() - body;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (size < 16 || available < 16) {
        error = "the WAV header's format chunk is cut short";
        return std::nullopt;
      }
      const std::uint8_t* f = bytes.data() + body;
      std::uint16_t tag = U16(f);
      // An extensible header keeps the actual format code at the start of its subformat field, 24
      // bytes into the chunk.
      if (tag == kExtensible && size >= 26 && available >= 26) tag = U16(f + 24);
      const std::uint16_t bits = U16(f + 14);
      RawFormat read;
      read.channels = U16(f + 2);
      read.rate = static_cast<int>(U32(f + 4));
      if (tag == kPcm && bits == 16) {
        read.sample = RawFormat::Sample::Signed16;
      } else if (tag == kFloat && bits == 32) {
        read.sample = RawFormat::Sample::Float32;
      } else {
        error = "the WAV holds samples of format " + std::to_string(tag) + " with " + std::to_string(bits) +
                " bits; only 16-bit integer and 32-bit float samples are read";
        return std::nullopt;
      }
      if (read.channels < 1 || read.rate < 1) {
        error = "the WAV header gives no channels or no sample rate";
        return std::nullopt;
      }
      format = read;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!format) {
        error = "the WAV's samples come before its format chunk";
        return std::nullopt;
      }
      Recording recording{format->channels, format->rate, {}};
      // A recording cut off mid-write keeps the samples that made it to the disk.
      Decode(bytes.data() + body, std::min<std::size_t>(size, available), format->sample, recording.samples);
      // Decoding can end in the middle of a frame: 5 stereo samples make 2 frames, so the fifth is
      // dropped.
      recording.samples.resize(recording.FrameCount() * static_cast<std::size_t>(recording.channels));
      return recording;
    }
    // Chunks are padded to an even length. A chunk at 12 with 5 bytes of content has its body at
    // 20, and the next one starts at 26.
    at = body + size + (size & 1);
  }
  error = "the WAV has no samples (no data chunk)";
  return std::nullopt;
}

}  // namespace

std::optional<Recording> Recording::FromBytes(const std::vector<std::uint8_t>& bytes, const RawFormat& raw,
                                              std::string& error) {
  // The WAV's own header decides here, so the raw format is neither used nor checked.
  if (IsWave(bytes)) return FromWave(bytes, error);
  if (raw.channels < 1 || raw.rate < 1) {
    error = "a raw recording needs at least one channel and a sample rate";
    return std::nullopt;
  }
  Recording recording{raw.channels, raw.rate, {}};
  Decode(bytes.data(), bytes.size(), raw.sample, recording.samples);
  recording.samples.resize(recording.FrameCount() * static_cast<std::size_t>(recording.channels));
  return recording;
}

std::optional<Recording> Recording::Load(const std::string& path, const RawFormat& raw, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = path + ": cannot open the file";
    return std::nullopt;
  }
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  auto recording = FromBytes(bytes, raw, error);
  if (!recording) error = path + ": " + error;
  return recording;
}

}  // namespace audiocheck
