/*
 * Holds JSON text to one shape in both directions: writing checks the value before any text is
 * made, reading checks it after the parse.
 */
#include "persistence/BuiltinJsonModule.h"

#include <vector>

namespace persistence {

std::string BuiltinJsonModule::WriteText(const engine::Json& value) {
  if (!IsPlainRecord(value)) return {};
  return engine::JsonToText(value);
}

std::optional<engine::Json> BuiltinJsonModule::ReadText(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::optional<engine::Json> value = engine::JsonParse(text, false);
  if (!value || !IsPlainRecord(*value)) return std::nullopt;
  return value;
}

bool BuiltinJsonModule::IsPlainRecord(const engine::Json& value) {
  if (!value.is_object()) return false;
  // Read text can nest as deep as it likes, so the walk keeps its own stack.
  std::vector<const engine::Json*> pending{&value};
  while (!pending.empty()) {
    const engine::Json& current = *pending.back();
    pending.pop_back();
    for (const auto& child : current) {
      // Only direct nesting fails: {"a":[[1]]} is refused, while {"a":[{"b":[1]}]} passes because
      // an object stands between the two arrays.
      if (current.is_array() && child.is_array()) return false;
      if (child.is_structured()) pending.push_back(&child);
    }
  }
  return true;
}

}  // namespace persistence
