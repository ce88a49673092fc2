// The desktop's decoders: SDL_mixer while the device is open, SDL's WAV reader and
// converter while it is not.
#include "engine/audio/AudioDecoder.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <memory>
#include <utility>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/desktop/AudioClipChunk.h"
#include "engine/audio/desktop/MixerLibrary.h"

namespace engine {
namespace {

SDL_RWops* OpenBytes(std::span<const std::uint8_t> bytes, std::string& error) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (rw == nullptr) error = SDL_GetError();
  return rw;
}

// SDL's WAV reader, then the same conversion SDL_mixer applies to a chunk, so that a
// clip is sample for sample what it would be with the device open.
bool DecodeWav(std::span<const std::uint8_t> bytes, std::vector<std::int16_t>& out, std::string& error) {
  SDL_RWops* rw = OpenBytes(bytes, error);
  if (rw == nullptr) return false;
  SDL_AudioSpec wavFormat{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (SDL_LoadWAV_RW(rw, 1, &wavFormat, &buffer, &length) == nullptr) {
    error = SDL_GetError();
    return false;
  }
  const std::unique_ptr<Uint8, void (*)(Uint8*)> owned(buffer, SDL_FreeWAV);
  SDL_AudioCVT cvt{};
  if (SDL_BuildAudioCVT(&cvt, wavFormat.format, wavFormat.channels, wavFormat.freq, AUDIO_S16SYS,
                        AudioDevice::kChannels, AudioDevice::kFrequency) < 0) {
    error = SDL_GetError();
    return false;
  }
  // The conversion works in place in a buffer big enough for its largest stage.
  std::vector<Uint8> work(static_cast<std::size_t>(length) * static_cast<std::size_t>(cvt.len_mult));
  std::copy_n(buffer, length, work.begin());
  cvt.buf = work.data();
  cvt.len = static_cast<int>(length);
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
    error = SDL_GetError();
    return false;
  }
  const std::size_t converted = cvt.needed ? static_cast<std::size_t>(cvt.len_cvt) : length;
  out.resize(converted / sizeof(std::int16_t));
  std::memcpy(out.data(), work.data(), out.size() * sizeof(std::int16_t));
  return true;
}

// The length in sample frames at the device's rate of the WAV file at path, read from
// its header: the format chunk's rate and frame size and the data chunk's size.
std::optional<std::size_t> WavFrames(const std::string& path, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  auto word = [&file](std::uint32_t& out) {
    unsigned char b[4];
    if (!file.read(reinterpret_cast<char*>(b), 4)) return false;
    out = static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
          static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
    return true;
  };
  char tag[4];
  std::uint32_t size = 0;
  if (!file || !file.read(tag, 4) || std::memcmp(tag, "RIFF", 4) != 0 || !word(size) || !file.read(tag, 4) ||
      std::memcmp(tag, "WAVE", 4) != 0) {
    error = "not a WAV file";
    return std::nullopt;
  }
  std::uint32_t rate = 0, frameBytes = 0;
  while (file.read(tag, 4) && word(size)) {
    if (std::memcmp(tag, "fmt ", 4) == 0 && size >= 16) {
      std::uint32_t formatAndChannels = 0, byteRate = 0, alignAndBits = 0;
      if (!word(formatAndChannels) || !word(rate) || !word(byteRate) || !word(alignAndBits)) break;
      frameBytes = alignAndBits & 0xFFFF;
      file.seekg(static_cast<std::streamoff>(size - 16 + (size & 1)), std::ios::cur);
    } else if (std::memcmp(tag, "data", 4) == 0) {
      if (rate == 0 || frameBytes == 0) break;
      const std::uint64_t frames = size / frameBytes;
      return static_cast<std::size_t>(frames * AudioDevice::kFrequency / rate);
    } else {
      file.seekg(static_cast<std::streamoff>(size + (size & 1)), std::ios::cur);
    }
  }
  error = "no sound data in the WAV file";
  return std::nullopt;
}

}  // namespace

// A chunk is only ever made by a loaded mixer, which stays loaded.
void AudioClip::FreeChunk::operator()(Chunk* chunk) const {
  if (const MixerLibrary* mixer = MixerLibrary::Loaded()) mixer->FreeChunk(chunk->mixer);
  delete chunk;
}

std::optional<AudioClip> AudioDecoder::Decode(std::string name, std::span<const std::uint8_t> bytes,
                                              std::string& error) {
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  // A device asleep while nothing sounds opens for the decoding and sleeps again after.
  AudioDevice::Wake();
  const MixerLibrary* mixer = MixerLibrary::Loaded();
  const bool mixerOpen = mixer != nullptr && mixer->QuerySpec(&frequency, &format, &channels) != 0;
  if (!mixerOpen) {
    AudioClip clip(std::move(name), AudioDevice::kFrequency, AudioDevice::kChannels);
    if (!DecodeWav(bytes, clip.m_Pcm, error)) return std::nullopt;
    return clip;
  }
  SDL_RWops* rw = OpenBytes(bytes, error);
  if (rw == nullptr) return std::nullopt;
  Mix_Chunk* chunk = mixer->LoadWAV_RW(rw, 1);
  if (chunk == nullptr) {
    error = SDL_GetError();
    return std::nullopt;
  }
  AudioClip clip(std::move(name), frequency, channels);
  clip.m_Chunk.reset(new AudioClip::Chunk{chunk});
  // The device was opened for 16-bit samples and SDL_mixer converts every chunk to it.
  clip.m_ChunkSamples = {reinterpret_cast<const std::int16_t*>(chunk->abuf), chunk->alen / sizeof(std::int16_t)};
  return clip;
}

bool AudioDecoder::Stream(AudioClip& clip, std::string& error) {
  const std::optional<std::size_t> frames = WavFrames(clip.m_StreamPath, error);
  if (!frames) return false;
  clip.m_DroppedFrames = *frames;
  return true;
}

}  // namespace engine
