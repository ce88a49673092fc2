#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Reads the game's own text files (configuration, scripts). Every loader goes through here,
// so that a build for a machine whose packaged files are not plain files (an Android
// package) changes one function.
class TextFile {
 public:
  // The whole file, or nothing with error set to "<path>: cannot open the file".
  static std::optional<std::string> Read(const std::filesystem::path& path, std::string& error);
};

}  // namespace engine
