#pragma once
#include <filesystem>

#include "persistence/ILoadResourceService.h"

namespace persistence {

// Loads a texture asset: a picture file packaged as such, named by its path relative to
// the packaged data folder. Texture assets are named with or without their extension; a
// name without one means the PNG file of that name.
class AssetLoadResource : public ILoadResourceService {
 public:
  explicit AssetLoadResource(std::filesystem::path packagedFolder);
  // Only files with a picture extension (.png, .bmp, .jpg, .jpeg, .tga) are texture assets.
  std::optional<engine::Image> LoadTexture2D(std::string_view path) override;

 private:
  std::filesystem::path m_PackagedFolder;
};

}  // namespace persistence
