/*
 * Keeps one set of sound clips for the whole process and hands out pointers to them. The first
 * getter called loads the set if Load has not run yet; the music is opened as a stream and the
 * other clips are decoded whole. Each file passes through Find, which keeps it inside the sounds
 * folder, and a failure at any step leaves that clip empty, so its getter answers null. Unload
 * returns the set to its unloaded state.
 */
#include "app/SoundAssets.h"

#include <filesystem>
#include <system_error>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Debug.h"
#include "persistence/PackagedFile.h"

namespace app {
namespace {

struct Clips {
  // Kept apart from the clips because an empty clip may also mean a failed read; testing the clips
  // instead would read and log a bad file again at each request.
  bool loaded = false;
  std::optional<engine::AudioClip> music, button, merge, breakOne, undo, wrong, gameOver;
};

Clips& TheClips() {
  static Clips clips;
  return clips;
}

// The file of a sound inside the folder's sounds/; nothing (said) when it is missing or a
// link that leads out of sounds/.
std::optional<std::string> Find(const std::string& folder, const std::string& name) {
  const std::filesystem::path sounds = std::filesystem::path(folder) / "sounds";
  if (const auto file = persistence::PackagedFile::Locate(sounds, name)) return file->string();
  const std::filesystem::path path = sounds / name;
  std::error_code error;
  // Locate has already refused the name, so this check only picks the message: a regular file that
  // exists but was refused is the link case, anything else is unreadable. The error_code overload
  // keeps a file system error from throwing.
  if (std::filesystem::is_regular_file(path, error)) {
    engine::Debug::LogError("Sound: " + path.string() + " leads outside the sounds folder: refused");
  } else {
    engine::Debug::LogError("Sound: cannot read " + path.string());
  }
  return std::nullopt;
}

std::optional<engine::AudioClip> Read(const std::string& folder, const std::string& name) {
  const std::optional<std::string> path = Find(folder, name);
  if (!path) return std::nullopt;
  const auto bytes = persistence::PackagedFile::Read(*path);
  if (!bytes) {
    engine::Debug::LogError("Sound: cannot read " + *path);
    return std::nullopt;
  }
  std::string error;
  auto clip = engine::AudioClip::Decode(name, *bytes, error);
  if (!clip) engine::Debug::LogError("Sound: cannot decode " + *path + ": " + error);
  return clip;
}

// The music loop is long (3.4 MB of samples): it plays from its file as it goes.
std::optional<engine::AudioClip> Stream(const std::string& folder, const std::string& name) {
  const std::optional<std::string> path = Find(folder, name);
  if (!path) return std::nullopt;
  std::string error;
  auto clip = engine::AudioClip::Stream(name, *path, error);
  if (!clip) engine::Debug::LogError("Sound: cannot read " + *path + ": " + error);
  return clip;
}

// The member pointer lets the getters share one lazy load. The pointer returned leads into the
// shared set, so a later Load or Unload can leave it dangling; callers should ask again after
// either.
const engine::AudioClip* Get(std::optional<engine::AudioClip> Clips::*member) {
  if (!TheClips().loaded) SoundAssets::Load();
  const auto& clip = TheClips().*member;
  return clip ? &*clip : nullptr;
}

}  // namespace

// Each assignment replaces the earlier clip even when the new read fails, so a reload never mixes
// in sounds from the previous folder.
void SoundAssets::Load(const std::string& folder) {
  Clips& c = TheClips();
  c.music = Stream(folder, "music.wav");
  c.button = Read(folder, "button.wav");
  c.merge = Read(folder, "merge.wav");
  c.breakOne = Read(folder, "break.wav");
  c.undo = Read(folder, "undo.wav");
  c.wrong = Read(folder, "wrong.wav");
  c.gameOver = Read(folder, "gameover.wav");
  // A run that sounds nothing needs the clips' names and lengths, not their samples.
  if (engine::AudioDevice::SoundsNothingThisSession())
    for (auto* clip : {&c.music, &c.button, &c.merge, &c.breakOne, &c.undo, &c.wrong, &c.gameOver})
      if (*clip) (*clip)->DropSamples();
  // Set even when some clips failed, so the getters do not try them again.
  c.loaded = true;
}

// Assigning a fresh set destroys the clips and clears the loaded flag together; a getter called
// after this would read the files again from the default folder.
void SoundAssets::Unload() { TheClips() = Clips{}; }

const engine::AudioClip* SoundAssets::Music() { return Get(&Clips::music); }
const engine::AudioClip* SoundAssets::Button() { return Get(&Clips::button); }
const engine::AudioClip* SoundAssets::Merge() { return Get(&Clips::merge); }
const engine::AudioClip* SoundAssets::Break() { return Get(&Clips::breakOne); }
const engine::AudioClip* SoundAssets::Undo() { return Get(&Clips::undo); }
const engine::AudioClip* SoundAssets::Wrong() { return Get(&Clips::wrong); }
const engine::AudioClip* SoundAssets::GameOver() { return Get(&Clips::gameOver); }

}  // namespace app
