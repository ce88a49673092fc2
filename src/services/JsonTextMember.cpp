#include "services/JsonTextMember.h"

namespace services {

std::string JsonTextMember(const engine::Json& object, std::string_view name) {
  const auto& members = object.get_ref<const engine::Json::object_t&>();
  const auto found = members.find(std::string(name));
  if (found == members.end() || found->second.is_null()) return {};
  const engine::Json& value = found->second;
  if (value.is_string()) return value.get<std::string>();
  if (value.is_number()) return engine::JsonToText(value);
  // Asking a non-string for its text raises the JSON type error.
  return value.get<std::string>();
}

}  // namespace services
