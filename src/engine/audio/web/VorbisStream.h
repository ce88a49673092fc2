#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

struct stb_vorbis;

namespace engine {

// An Ogg Vorbis file decoded a slice at a time, so that a long one (the music loop) never
// holds the page for long: the page's own frames go on between the slices.
class VorbisStream {
 public:
  // Nothing when the bytes are not Ogg Vorbis in one or two channels that stb_vorbis reads.
  static std::unique_ptr<VorbisStream> Open(std::vector<std::uint8_t> bytes);
  ~VorbisStream();
  VorbisStream(const VorbisStream&) = delete;
  VorbisStream& operator=(const VorbisStream&) = delete;

  // Decodes until that many seconds have gone by or the sound is over; true once it is
  // over (its samples are then whole, in the device's format).
  bool DecodeFor(double seconds);
  bool done() const { return m_Done; }
  // The sound's length in frames at the device's rate, known from the start.
  std::size_t deviceFrames() const { return m_DeviceFrames; }
  // The decoded sound in the device's format (empty before it is done).
  std::vector<std::int16_t> TakeSamples();

 private:
  VorbisStream() = default;

  std::vector<std::uint8_t> m_Bytes;
  stb_vorbis* m_Decoder = nullptr;
  int m_Channels = 0;
  int m_Frequency = 0;
  std::size_t m_DeviceFrames = 0;
  std::vector<std::int16_t> m_Samples;
  bool m_Done = false;
};

}  // namespace engine
