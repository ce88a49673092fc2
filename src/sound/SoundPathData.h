#pragma once
#include <memory>
#include <string>

namespace sound {

// Where the game's sound files are, relative to the packaged data folder. Authored in
// assets/sound_paths.json.
struct SoundPathData {
  std::string button;
  std::string wrong;
  std::string merge;
  std::string skillBreak;
  std::string skillUndo;
  std::string gameOver;

  // Nothing when the file is missing or a field is missing, not a non-empty text, or a
  // path that could leave the data folder (absolute, or with a ".." part); error then
  // names the file and the field.
  static std::unique_ptr<SoundPathData> Load(const std::string& path, std::string& error);
  static std::string PackagedPath();
};

}  // namespace sound
