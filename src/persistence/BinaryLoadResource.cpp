/*
 * Fetches a packaged picture in three steps: locate the file, read its bytes, decode them. A
 * failed locate or read ends the chain with nothing, so the decoder never runs without bytes.
 */
#include "persistence/BinaryLoadResource.h"

#include "engine/render/ImageDecoder.h"
#include "persistence/PackagedFile.h"

namespace persistence {

BinaryLoadResource::BinaryLoadResource(std::filesystem::path packagedFolder)
    : m_PackagedFolder(std::move(packagedFolder)) {}

std::optional<engine::Image> BinaryLoadResource::LoadTexture2D(std::string_view path) {
  const auto file = PackagedFile::Locate(m_PackagedFolder, path);
  if (!file) return std::nullopt;
  const auto bytes = PackagedFile::Read(*file);
  if (!bytes) return std::nullopt;
  return engine::ImageDecoder::Decode(*bytes);
}

}  // namespace persistence
