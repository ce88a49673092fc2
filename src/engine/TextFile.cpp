/*
 * Reads a whole file into a string, in binary mode so that line endings arrive unchanged.
 */
#include "engine/TextFile.h"

#include <fstream>
#include <sstream>

namespace engine {

std::optional<std::string> TextFile::Read(const std::filesystem::path& path, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = path.string() + ": cannot open the file";
    return std::nullopt;
  }
  std::ostringstream text;
  text << file.rdbuf();
  // An empty file sets only the fail flag of text, not this one, and so yields an empty string.
  if (file.bad()) {
    error = path.string() + ": cannot read the file";
    return std::nullopt;
  }
  return text.str();
}

}  // namespace engine
