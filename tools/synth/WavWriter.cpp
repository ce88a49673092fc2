/*
 * The whole WAV file is built in memory, a 44-byte header followed by 16-bit samples in the
 * buffer's own interleaved order, and then written under a temporary name and renamed to its final
 * path. A failed open, write or rename returns false with the reason in error.
 */
#include "WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

namespace synth {
namespace {

// RIFF fields are little-endian whatever the host is.
void PutU16(std::vector<char>& out, std::uint16_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>(v >> 8));
}

void PutU32(std::vector<char>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void PutTag(std::vector<char>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

std::int16_t ToPcm16(float v) {
  // Clamping first keeps loud samples from wrapping round to the opposite sign. The scale is
  // symmetric: 1.0 becomes 32767 and -1.0 becomes -32767.
  const float scaled = std::round(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
  return static_cast<std::int16_t>(scaled);
}

}  // namespace

bool WavWriter::Write(const std::string& path, const SampleBuffer& buffer, std::string& error) {
  const auto channels = static_cast<std::uint16_t>(buffer.Channels());
  const std::uint32_t rate = SampleBuffer::kRate;
  const std::uint16_t blockAlign = channels * 2;
  const auto dataBytes = static_cast<std::uint32_t>(buffer.Data().size() * 2);

  std::vector<char> bytes;
  bytes.reserve(44 + dataBytes);
  PutTag(bytes, "RIFF");
  // The size counts what follows this field: 4 bytes for WAVE, 24 for the format chunk and 8 for
  // the data chunk's header, then the samples.
  PutU32(bytes, 36 + dataBytes);
  PutTag(bytes, "WAVE");
  PutTag(bytes, "fmt ");
  PutU32(bytes, 16);
  PutU16(bytes, 1);  // integer PCM
  PutU16(bytes, channels);
  PutU32(bytes, rate);
  PutU32(bytes, rate * blockAlign);
  PutU16(bytes, blockAlign);
  PutU16(bytes, 16);
  PutTag(bytes, "data");
  PutU32(bytes, dataBytes);
  for (const float v : buffer.Data()) PutU16(bytes, static_cast<std::uint16_t>(ToPcm16(v)));

  const std::string partial = path + ".part";
  {
    // The enclosing block closes the stream before the rename, which Windows can refuse for an
    // open file.
    std::ofstream file(partial, std::ios::binary | std::ios::trunc);
    if (!file) {
      error = "cannot create " + partial;
      return false;
    }
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file) {
      error = "cannot write " + partial;
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(partial, path, ec);
  if (ec) {
    error = "cannot rename " + partial + " to " + path + ": " + ec.message();
    return false;
  }
  return true;
}

}  // namespace synth
