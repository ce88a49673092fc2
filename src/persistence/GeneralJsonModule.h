#pragma once
#include "persistence/IJsonService.h"

namespace persistence {

// The JSON service the game binds: compact text, members in declaration order, grids as
// nested arrays. Reading also takes strings between single quotes, as hand-written
// tables (the region table of the location service) use them.
class GeneralJsonModule : public IJsonService {
 public:
  std::string WriteText(const engine::Json& value) override;
  std::optional<engine::Json> ReadText(std::string_view text) override;
};

}  // namespace persistence
