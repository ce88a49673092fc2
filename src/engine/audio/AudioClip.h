#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

// A sound decoded in full into the audio device's output format (or, made by Stream,
// one that plays from its file and holds only its length):
// 16-bit interleaved samples. It is decoded from bytes in memory, so that a packaged
// file read by a web request can become a clip without touching the file system.
//
// The decoding is the platform's (AudioDecoder). On the desktop, while the device is
// open, SDL_mixer decodes (any format it reads) and the clip owns the mixer's chunk.
// Without an open device (headless, or no sound hardware) the mixer cannot decode, so
// SDL's own WAV reader does and the samples are converted to the format the device would
// have opened with: a headless run loads the same clips, the same length, as a run with
// sound. The browser reads WAV and Ogg Vorbis itself and converts them the same way.
class AudioClip {
 public:
  // Nothing when the bytes are not a sound the decoder reads; error then holds the
  // decoder's message, for the caller to log.
  static std::optional<AudioClip> Decode(std::string name, std::span<const std::uint8_t> bytes, std::string& error);
  // A clip played from its WAV file as it goes (the music loop), never held whole: only
  // its header is read here, for its length. Nothing, with error set, when the file is
  // not a WAV file that can be read.
  static std::optional<AudioClip> Stream(std::string name, std::string path, std::string& error);

  const std::string& Name() const { return m_Name; }
  bool IsStreamed() const { return !m_StreamPath.empty(); }
  // The file a streamed clip plays from (empty for a clip held whole).
  const std::string& StreamPath() const { return m_StreamPath; }
  int Frequency() const { return m_Frequency; }
  int Channels() const { return m_Channels; }
  std::span<const std::int16_t> Samples() const;
  std::size_t FrameCount() const;
  double DurationSeconds() const;
  // Gives the samples back and keeps the name and the length: all that a run needs that
  // sounds nothing (headless, or without sound hardware). Samples() is empty afterwards.
  void DropSamples();

 private:
  friend class AudioDecoder;
  friend class AudioOutput;

  AudioClip(std::string name, int frequency, int channels);

  // The samples as the platform's own library holds them, when it does: the desktop
  // mixer's chunk of a clip decoded while the device is open. Defined, and let go, by the
  // platform's part; the browser's clips always hold their samples themselves.
  struct Chunk;
  struct FreeChunk {
    void operator()(Chunk* chunk) const;
  };

  std::string m_Name;
  int m_Frequency;
  int m_Channels;
  // Empty when the clip holds its own samples.
  std::unique_ptr<Chunk, FreeChunk> m_Chunk;
  // The chunk's samples, while there is a chunk.
  std::span<const std::int16_t> m_ChunkSamples;
  // The samples of a clip without a chunk.
  std::vector<std::int16_t> m_Pcm;
  // The length of a clip whose samples were given back or never held.
  std::optional<std::size_t> m_DroppedFrames;
  // The file a streamed clip plays from; empty for a clip held whole.
  std::string m_StreamPath;
};

}  // namespace engine
