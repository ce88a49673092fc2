#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// JSON values keep their members in insertion order, so records written field by field
// come out in declaration order.
using Json = nlohmann::ordered_json;

// Compact text: no white space between tokens.
std::string JsonToText(const Json& value);

// Parses text; nothing on any syntax error. With allowSingleQuotes, strings may also be
// written between single quotes (as in hand-written tables).
std::optional<Json> JsonParse(std::string_view text, bool allowSingleQuotes = false);

}  // namespace engine
