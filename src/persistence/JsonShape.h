#pragma once
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/io/Json.h"

namespace persistence {

// Whether a JSON value has the shape of a C++ type closely enough to convert without
// loss. nlohmann's own conversions cast numbers without a range check (1.5 becomes 1,
// 1e300 into an int is undefined), so a saved value read back is checked here first.
// The check follows the type, so its depth is the type's, however deep the text nests.
// Records (class types with their own from_json) check their own members.
template <class T>
class JsonShape {
 public:
  static bool Fits(const engine::Json& value) {
    if constexpr (std::is_same_v<T, engine::Json>) {
      return true;
    } else if constexpr (std::is_same_v<T, bool>) {
      return value.is_boolean();
    } else if constexpr (std::is_enum_v<T>) {
      return JsonShape<std::underlying_type_t<T>>::Fits(value);
    } else if constexpr (std::is_integral_v<T>) {
      return IntegerFits(value);
    } else if constexpr (std::is_floating_point_v<T>) {
      return FloatFits(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
      return value.is_string();
    } else if constexpr (IsOptional<T>::value) {
      return value.is_null() || JsonShape<typename T::value_type>::Fits(value);
    } else if constexpr (IsStdArray<T>::value) {
      return value.is_array() && value.size() == std::tuple_size_v<T> && ElementsFit<typename T::value_type>(value);
    } else if constexpr (IsStringKeyedMap<T>::value) {
      return value.is_object() && ElementsFit<typename T::mapped_type>(value);
    } else if constexpr (IsSequence<T>::value) {
      return value.is_array() && ElementsFit<typename T::value_type>(value);
    } else {
      return true;
    }
  }

 private:
  template <class U>
  struct IsOptional : std::false_type {};
  template <class U>
  struct IsOptional<std::optional<U>> : std::true_type {};

  template <class U>
  struct IsStdArray : std::false_type {};
  template <class U, std::size_t N>
  struct IsStdArray<std::array<U, N>> : std::true_type {};

  template <class U, class = void>
  struct IsStringKeyedMap : std::false_type {};
  template <class U>
  struct IsStringKeyedMap<U, std::void_t<typename U::key_type, typename U::mapped_type>>
      : std::bool_constant<std::is_same_v<typename U::key_type, std::string>> {};

  template <class U, class = void>
  struct IsSequence : std::false_type {};
  template <class U>
  struct IsSequence<U, std::void_t<typename U::value_type, decltype(std::declval<const U&>().begin())>>
      : std::true_type {};

  template <class Element>
  static bool ElementsFit(const engine::Json& container) {
    for (const auto& element : container) {
      if (!JsonShape<Element>::Fits(element)) return false;
    }
    return true;
  }

  static bool IntegerFits(const engine::Json& value) {
    if (value.is_number_unsigned()) {
      return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<T>::max());
    }
    if (!value.is_number_integer()) return false;
    const auto number = value.get<std::int64_t>();
    if constexpr (std::is_signed_v<T>) {
      return number >= std::numeric_limits<T>::min() && number <= std::numeric_limits<T>::max();
    } else {
      return number >= 0 && static_cast<std::uint64_t>(number) <= std::numeric_limits<T>::max();
    }
  }

  static bool FloatFits(const engine::Json& value) {
    if (!value.is_number()) return false;
    if (!value.is_number_float()) return true;
    const double number = value.get<double>();
    return !std::isfinite(number) || std::fabs(number) <= static_cast<double>(std::numeric_limits<T>::max());
  }
};

// Reads a saved record's member into field once its value has field's shape; a missing
// member or one of another shape throws, as nlohmann's own errors do, so the record reads
// as missing.
template <class T>
void ReadMember(const engine::Json& json, const char* name, T& field) {
  const engine::Json& value = json.at(name);
  if (!JsonShape<T>::Fits(value)) {
    throw engine::Json::type_error::create(302, std::string("member '") + name + "' has the wrong type", &value);
  }
  value.get_to(field);
}

}  // namespace persistence
