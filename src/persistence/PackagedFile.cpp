#include "persistence/PackagedFile.h"

#include <fstream>
#include <system_error>

namespace persistence {
namespace {
constexpr std::uintmax_t kMaxBytes = std::uintmax_t{64} << 20;
}

std::optional<std::filesystem::path> PackagedFile::Locate(const std::filesystem::path& folder, std::string_view path) {
  if (path.empty()) return std::nullopt;
  const std::filesystem::path relative(path);
  if (relative.is_absolute() || relative.has_root_name() || relative.has_root_directory()) return std::nullopt;
  for (const auto& part : relative) {
    if (part == "..") return std::nullopt;
  }
  std::filesystem::path file = folder / relative;
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
  // A link may point to another file of the folder, never out of it: the folder is what a
  // designer ships, and a link out of it reads whatever the machine holds.
  const std::filesystem::path inside = std::filesystem::canonical(folder, error);
  if (error) return std::nullopt;
  const std::filesystem::path target = std::filesystem::canonical(file, error);
  if (error) return std::nullopt;
  const std::filesystem::path below = target.lexically_relative(inside);
  if (below.empty() || *below.begin() == "..") return std::nullopt;
  return file;
}

std::optional<std::vector<std::uint8_t>> PackagedFile::Read(const std::filesystem::path& file) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error || size > kMaxBytes) return std::nullopt;
  std::ifstream stream(file, std::ios::binary);
  if (!stream) return std::nullopt;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  stream.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (static_cast<std::uintmax_t>(stream.gcount()) != size) return std::nullopt;
  return bytes;
}

}  // namespace persistence
