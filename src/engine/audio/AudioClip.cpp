/*
 * Hands encoded sound to AudioDecoder, which fills the clip's private fields, and works out the
 * length from what the clip holds. Samples come from the mixer's chunk or else the clip's own
 * vector; a stored frame count, set for a stream or by DropSamples, overrides both.
 */
#include "engine/audio/AudioClip.h"

#include <climits>
#include <utility>

#include "engine/audio/AudioDecoder.h"
#include "engine/audio/AudioDevice.h"

namespace engine {

AudioClip::AudioClip(std::string name, int frequency, int channels)
    : m_Name(std::move(name)), m_Frequency(frequency), m_Channels(channels) {}

std::optional<AudioClip> AudioClip::Decode(std::string name, std::span<const std::uint8_t> bytes, std::string& error) {
  if (bytes.empty()) {
    error = "no data";
    return std::nullopt;
  }
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
    error = "sound data too large";
    return std::nullopt;
  }
  return AudioDecoder::Decode(std::move(name), bytes, error);
}

std::optional<AudioClip> AudioClip::Stream(std::string name, std::string path, std::string& error) {
  AudioClip clip(std::move(name), AudioDevice::kFrequency, AudioDevice::kChannels);
  clip.m_StreamPath = std::move(path);
  if (!AudioDecoder::Stream(clip, error)) return std::nullopt;
  return clip;
}

std::span<const std::int16_t> AudioClip::Samples() const {
  if (m_Chunk) return m_ChunkSamples;
  return m_Pcm;
}

void AudioClip::DropSamples() {
  // Counted before the samples go; a second call finds the stored count and keeps it.
  m_DroppedFrames = FrameCount();
  m_Chunk.reset();
  m_ChunkSamples = {};
  std::vector<std::int16_t>().swap(m_Pcm);
}

std::size_t AudioClip::FrameCount() const {
  if (m_DroppedFrames) return *m_DroppedFrames;
  // Samples are interleaved: 88200 of them in 2 channels make 44100 frames, one second at 44100
  // Hz.
  return m_Channels > 0 ? Samples().size() / static_cast<std::size_t>(m_Channels) : 0;
}

double AudioClip::DurationSeconds() const {
  return m_Frequency > 0 ? static_cast<double>(FrameCount()) / m_Frequency : 0.0;
}

}  // namespace engine
