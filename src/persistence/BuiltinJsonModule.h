#pragma once
#include "persistence/IJsonService.h"

namespace persistence {

// A JSON service for plain records only, kept beside the general one but not bound: a
// value must be an object, and no array may hold an array directly. Anything else
// writes as empty text and reads as nothing.
class BuiltinJsonModule : public IJsonService {
 public:
  std::string WriteText(const engine::Json& value) override;
  std::optional<engine::Json> ReadText(std::string_view text) override;

  static bool IsPlainRecord(const engine::Json& value);
};

}  // namespace persistence
