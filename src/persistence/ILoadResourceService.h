#pragma once
#include <optional>
#include <string_view>

#include "engine/render/Image.h"

namespace persistence {

// Loads a picture packaged with the game. The renderer makes textures from the Images.
class ILoadResourceService {
 public:
  virtual ~ILoadResourceService() = default;
  // Nothing for an empty or missing path or a file that is not such a picture.
  virtual std::optional<engine::Image> LoadTexture2D(std::string_view path) = 0;
};

}  // namespace persistence
