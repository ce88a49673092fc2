#pragma once
#include <filesystem>

#include "persistence/ILoadResourceService.h"

namespace persistence {

// Loads a raw data file packaged with the game, named by its exact path relative to the
// packaged data folder, and decodes its bytes as a picture file, whatever its name.
class BinaryLoadResource : public ILoadResourceService {
 public:
  explicit BinaryLoadResource(std::filesystem::path packagedFolder);
  std::optional<engine::Image> LoadTexture2D(std::string_view path) override;

 private:
  std::filesystem::path m_PackagedFolder;
};

}  // namespace persistence
