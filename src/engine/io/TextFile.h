#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Reads the game's own text files (configuration, scripts). Every loader goes through here,
// so that a build for a machine whose packaged files are not plain files (an Android
// package) changes one function.
class TextFile {
 public:
  // Far above any configuration or script the game has, far below what would strain the
  // memory: a path that names a device or a huge file is refused instead of read.
  static constexpr std::size_t kMaxBytes = 16u << 20;

  // The whole file, or nothing with error set to "<path>: cannot open the file", "<path>:
  // not a regular file" (a folder, a device, a pipe), "<path>: larger than 16 MiB" or
  // "<path>: cannot read the file (<why>)".
  static std::optional<std::string> Read(const std::filesystem::path& path, std::string& error);
};

}  // namespace engine
