#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace persistence {

// A file among those packaged with the game, named by a path relative to the packaged
// data folder. A name cannot reach outside that folder.
class PackagedFile {
 public:
  // The file, when the path is relative, has no ".." part and names a regular file that
  // lies inside the folder once links are followed.
  static std::optional<std::filesystem::path> Locate(const std::filesystem::path& folder, std::string_view path);
  // The whole file; nothing when it cannot be read or is larger than a packaged
  // resource can reasonably be.
  static std::optional<std::vector<std::uint8_t>> Read(const std::filesystem::path& file);
};

}  // namespace persistence
