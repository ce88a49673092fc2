#pragma once
#include <cstdint>
#include <string_view>
#include <variant>

namespace server {

// A value bound to a statement's placeholder: an integer or a text (viewed, so the
// caller's string must outlive the call).
using SqlParam = std::variant<std::int64_t, std::string_view>;

}  // namespace server
