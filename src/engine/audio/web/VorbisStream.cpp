/*
 * Decodes an Ogg Vorbis file held in memory in time-limited slices. Opening checks the format and
 * works out the final length; repeated DecodeFor calls then append samples at the file's own rate
 * until the decoder runs dry. That last call closes the decoder, converts the whole sound and
 * frees the file's bytes, after which TakeSamples can hand the result over.
 */
#include "engine/audio/web/VorbisStream.h"

#include <emscripten.h>

#include <climits>
#include <utility>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/web/DeviceFormat.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace engine {
namespace {

// Frames decoded between two looks at the clock: a few milliseconds of work.
constexpr int kFramesPerStep = 4096;

}  // namespace

std::unique_ptr<VorbisStream> VorbisStream::Open(std::vector<std::uint8_t> bytes) {
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) return nullptr;
  std::unique_ptr<VorbisStream> stream(new VorbisStream);
  // Moved in before the decoder opens, because stb_vorbis reads from this memory without copying
  // it: the bytes must outlive the decoder.
  stream->m_Bytes = std::move(bytes);
  int error = 0;
  stream->m_Decoder =
      stb_vorbis_open_memory(stream->m_Bytes.data(), static_cast<int>(stream->m_Bytes.size()), &error, nullptr);
  if (!stream->m_Decoder) return nullptr;
  const stb_vorbis_info info = stb_vorbis_get_info(stream->m_Decoder);
  stream->m_Channels = info.channels;
  stream->m_Frequency = static_cast<int>(info.sample_rate);
  // Returning here destroys stream, whose destructor closes the decoder already opened.
  if (stream->m_Channels < 1 || stream->m_Channels > 2 || stream->m_Frequency <= 0) return nullptr;
  const std::size_t frames = stb_vorbis_stream_length_in_samples(stream->m_Decoder);
  stream->m_DeviceFrames = DeviceFrameCount(frames, stream->m_Frequency);
  stream->m_Samples.reserve(frames * static_cast<std::size_t>(stream->m_Channels));
  return stream;
}

VorbisStream::~VorbisStream() {
  if (m_Decoder) stb_vorbis_close(m_Decoder);
}

bool VorbisStream::DecodeFor(double seconds) {
  // The clock counts in milliseconds, so 0.004 seconds becomes 4. It is read only between steps,
  // so a slice can overrun by one step, and the last one also by the conversion.
  const double until = emscripten_get_now() + seconds * 1000.0;
  while (!m_Done && emscripten_get_now() < until) {
    const std::size_t at = m_Samples.size();
    m_Samples.resize(at + static_cast<std::size_t>(kFramesPerStep * m_Channels));
    const int frames = stb_vorbis_get_samples_short_interleaved(m_Decoder, m_Channels, m_Samples.data() + at,
                                                                kFramesPerStep * m_Channels);
    // Cut back to what was really decoded: in stereo a step makes room for 8192 values, and 1000
    // frames keep 2000 of them.
    m_Samples.resize(at + static_cast<std::size_t>(frames * m_Channels));
    if (frames > 0) continue;
    m_Done = true;
    stb_vorbis_close(m_Decoder);
    m_Decoder = nullptr;
    if (m_Channels != AudioDevice::kChannels || m_Frequency != AudioDevice::kFrequency)
      m_Samples = ToDeviceFormat(m_Samples, m_Channels, m_Frequency);
    std::vector<std::uint8_t>().swap(m_Bytes);
  }
  return m_Done;
}

// The samples are moved out, not copied, so they can be taken only once.
std::vector<std::int16_t> VorbisStream::TakeSamples() { return m_Done ? std::move(m_Samples) : std::vector<std::int16_t>{}; }

}  // namespace engine
