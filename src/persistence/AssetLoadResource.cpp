/*
 * Turns a texture name into a decoded image by completing the name, checking its extension, then
 * locating, reading and decoding the file. A failure before decoding gives nullopt, whatever the
 * cause.
 */
#include "persistence/AssetLoadResource.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/render/ImageDecoder.h"
#include "persistence/PackagedFile.h"

namespace persistence {
namespace {

constexpr std::array<std::string_view, 5> kPictureExtensions = {".png", ".bmp", ".jpg", ".jpeg", ".tga"};

bool IsPictureExtension(std::string extension) {
  // Lowering the copy lets ".PNG" match ".png"; the unsigned char parameter keeps tolower defined
  // for bytes above 127.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return std::find(kPictureExtensions.begin(), kPictureExtensions.end(), extension) != kPictureExtensions.end();
}

}  // namespace

AssetLoadResource::AssetLoadResource(std::filesystem::path packagedFolder)
    : m_PackagedFolder(std::move(packagedFolder)) {}

std::optional<engine::Image> AssetLoadResource::LoadTexture2D(std::string_view path) {
  if (path.empty()) return std::nullopt;
  std::string name(path);
  // "blue" becomes "blue.png", but "blue.v2" already has the extension ".v2", so it stays as it is
  // and is refused next.
  if (!std::filesystem::path(name).has_extension()) name += ".png";
  if (!IsPictureExtension(std::filesystem::path(name).extension().string())) return std::nullopt;
  const auto file = PackagedFile::Locate(m_PackagedFolder, name);
  if (!file) return std::nullopt;
  const auto bytes = PackagedFile::Read(*file);
  if (!bytes) return std::nullopt;
  return engine::ImageDecoder::Decode(*bytes);
}

}  // namespace persistence
