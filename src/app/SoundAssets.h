#pragma once
#include <optional>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/io/AssetFolder.h"

namespace app {

// The clips the game scene plays, read once from the packaged data folder and kept for
// the whole run (scenes come and go; the sounds stay). A file that cannot be read or
// decoded logs one line and leaves its clip empty: the game goes on without that sound.
class SoundAssets {
 public:
  static const engine::AudioClip* Music();
  static const engine::AudioClip* Button();
  static const engine::AudioClip* Merge();
  static const engine::AudioClip* Break();
  static const engine::AudioClip* Undo();
  static const engine::AudioClip* Wrong();
  static const engine::AudioClip* GameOver();
  // Reads them all again from a folder (the packaged one by default).
  static void Load(const std::string& folder = engine::AssetFolder::Data().string());
  // Lets the clips go before the audio device closes.
  static void Unload();
};

}  // namespace app
