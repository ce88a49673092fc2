#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/io/Json.h"
#include "persistence/JsonShape.h"

namespace persistence {

// Turns records into JSON text and back. Records convert through the ADL functions
// to_json(engine::Json&, const T&) and from_json(const engine::Json&, T&) that each
// record type declares beside itself.
class IJsonService {
 public:
  virtual ~IJsonService() = default;

  // Compact text.
  virtual std::string WriteText(const engine::Json& value) = 0;
  // Nothing for empty or malformed text.
  virtual std::optional<engine::Json> ReadText(std::string_view text) = 0;

  // "null" for an empty std::optional or a null pointer.
  template <class T>
  std::string ToJson(const T& value);

  // Nothing for empty text, "null", malformed text or a value of the wrong shape.
  template <class T>
  std::optional<T> FromJson(std::string_view text);

 private:
  template <class U>
  struct IsOptional : std::false_type {};
  template <class U>
  struct IsOptional<std::optional<U>> : std::true_type {};
  template <class U>
  struct IsOwningPointer : std::false_type {};
  template <class U>
  struct IsOwningPointer<std::unique_ptr<U>> : std::true_type {};
  template <class U>
  struct IsOwningPointer<std::shared_ptr<U>> : std::true_type {};
};

template <class T>
std::string IJsonService::ToJson(const T& value) {
  if constexpr (std::is_null_pointer_v<T>) {
    return "null";
  } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    return WriteText(engine::Json(std::string_view(value)));
  } else if constexpr (IsOptional<T>::value || std::is_pointer_v<T> || IsOwningPointer<T>::value) {
    if (!value) return "null";
    return ToJson(*value);
  } else {
    return WriteText(engine::Json(value));
  }
}

template <class T>
std::optional<T> IJsonService::FromJson(std::string_view text) {
  if constexpr (IsOptional<T>::value) {
    auto inner = FromJson<typename T::value_type>(text);
    if (!inner) return std::nullopt;
    return T(std::move(*inner));
  } else {
    if (text.empty()) return std::nullopt;
    const std::optional<engine::Json> value = ReadText(text);
    if (!value || value->is_null() || !JsonShape<T>::Fits(*value)) return std::nullopt;
    try {
      return value->template get<T>();
    } catch (const engine::Json::exception&) {
      return std::nullopt;
    }
  }
}

}  // namespace persistence
