/*
 * Converts JSON values to text and back with no shape check, so a top-level array passes too.
 */
#include "persistence/GeneralJsonModule.h"

namespace persistence {

std::string GeneralJsonModule::WriteText(const engine::Json& value) { return engine::JsonToText(value); }

std::optional<engine::Json> GeneralJsonModule::ReadText(std::string_view text) {
  if (text.empty()) return std::nullopt;
  return engine::JsonParse(text, true);
}

}  // namespace persistence
