#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

// What AudioClip takes from the platform: the decoders. On the desktop, SDL_mixer while
// the device is open and SDL's WAV reader while it is not (engine/audio/desktop); in the
// browser, a WAV reader of the game's own and stb_vorbis (engine/audio/web). The clip
// checks first that the bytes are not empty and that their size fits an int.
class AudioDecoder {
 public:
  // The clip decoded from bytes; nothing, with error set to the decoder's message, when
  // they are not a sound it reads.
  static std::optional<AudioClip> Decode(std::string name, std::span<const std::uint8_t> bytes, std::string& error);
  // Reads from the file a streamed clip plays from (its StreamPath) what the clip needs to
  // know before it plays: its length in frames at the device's rate. The browser streams
  // only Ogg Vorbis and decodes any other file whole into the clip, which then holds its
  // samples and no stream path. False, with error set, when the file cannot be read so.
  static bool Stream(AudioClip& clip, std::string& error);
};

}  // namespace engine
