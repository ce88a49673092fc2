// The browser's decoders: WAV (16-bit PCM) read by the game itself and Ogg Vorbis by
// stb_vorbis, converted to the device format (44.1 kHz, stereo, 16-bit) as SDL_mixer
// converts on the desktop (DeviceFormat).
#include "engine/audio/AudioDecoder.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <utility>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/web/DeviceFormat.h"
#include "engine/audio/web/VorbisStream.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace engine {
namespace {

struct Pcm {
  int frequency = 0;
  int channels = 0;
  std::vector<std::int16_t> samples;
};

std::uint32_t U32(const std::uint8_t* p) {
  return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

bool ReadWav(std::span<const std::uint8_t> bytes, Pcm& pcm, std::string& error) {
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    error = "not a WAV file";
    return false;
  }
  bool haveFormat = false;
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::uint8_t* chunk = bytes.data() + at;
    const std::uint32_t size = U32(chunk + 4);
    if (size > bytes.size() - at - 8) {
      error = "a WAV chunk runs past the end of the file";
      return false;
    }
    if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
      const int format = U16(chunk + 8);
      pcm.channels = U16(chunk + 10);
      pcm.frequency = static_cast<int>(U32(chunk + 12));
      const int bits = U16(chunk + 22);
      if (format != 1 || bits != 16 || pcm.channels < 1 || pcm.channels > 2 || pcm.frequency <= 0) {
        error = "only 16-bit PCM WAV in one or two channels is read";
        return false;
      }
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!haveFormat) {
        error = "WAV data before its format";
        return false;
      }
      pcm.samples.resize(size / 2);
      for (std::size_t i = 0; i < pcm.samples.size(); ++i) {
        pcm.samples[i] = static_cast<std::int16_t>(U16(chunk + 8 + 2 * i));
      }
      return true;
    }
    at += 8 + size + (size & 1);
  }
  error = "a WAV file without data";
  return false;
}

bool ReadVorbis(std::span<const std::uint8_t> bytes, Pcm& pcm, std::string& error) {
  short* output = nullptr;
  const int frames =
      stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &pcm.channels, &pcm.frequency, &output);
  const std::unique_ptr<short, void (*)(void*)> owned(output, std::free);
  if (frames < 0 || output == nullptr || pcm.channels < 1 || pcm.channels > 2) {
    error = "not an Ogg Vorbis file the decoder reads";
    return false;
  }
  pcm.samples.assign(output, output + static_cast<std::size_t>(frames) * pcm.channels);
  return true;
}

}  // namespace

// The browser's clips always hold their own samples: no chunk is ever made to let go.
void AudioClip::FreeChunk::operator()(Chunk*) const {}

std::optional<AudioClip> AudioDecoder::Decode(std::string name, std::span<const std::uint8_t> bytes,
                                              std::string& error) {
  Pcm pcm;
  const bool vorbis = bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
  if (!(vorbis ? ReadVorbis(bytes, pcm, error) : ReadWav(bytes, pcm, error))) return std::nullopt;
  AudioClip clip(std::move(name), AudioDevice::kFrequency, AudioDevice::kChannels);
  if (pcm.frequency == AudioDevice::kFrequency && pcm.channels == AudioDevice::kChannels) {
    clip.m_Pcm = std::move(pcm.samples);
  } else {
    clip.m_Pcm = ToDeviceFormat(pcm.samples, pcm.channels, pcm.frequency);
  }
  return clip;
}

// The page's files are in memory already (the packaged data). An Ogg Vorbis clip (the
// music loop) is only measured here: the audio device decodes it from its file a slice at
// a time once the first frame is shown. Any other is decoded whole.
bool AudioDecoder::Stream(AudioClip& clip, std::string& error) {
  std::ifstream file(clip.m_StreamPath, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (!file.good() && !file.eof()) {
    error = "cannot read " + clip.m_StreamPath;
    return false;
  }
  if (bytes.size() < 4 || std::memcmp(bytes.data(), "OggS", 4) != 0) {
    std::optional<AudioClip> whole = AudioClip::Decode(clip.m_Name, bytes, error);
    if (!whole) return false;
    clip = std::move(*whole);
    return true;
  }
  const std::unique_ptr<VorbisStream> stream = VorbisStream::Open(std::move(bytes));
  if (!stream) {
    error = "not an Ogg Vorbis file the decoder reads";
    return false;
  }
  clip.m_DroppedFrames = stream->deviceFrames();
  return true;
}

}  // namespace engine
