/*
 * Reads a row's text columns as text or as integers; Int goes through Text, so a null is refused
 * before any parsing.
 */
#include "server/SqlRow.h"

#include <charconv>

#include "server/SqlError.h"

namespace server {

std::int64_t SqlRow::Int(std::size_t column) const {
  const std::string& text = Text(column);
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size())
    throw SqlError("column " + std::to_string(column) + " is not an integer: " + text);
  return value;
}

const std::string& SqlRow::Text(std::size_t column) const {
  // A column past the row's end throws std::out_of_range here, not SqlError.
  const std::optional<std::string>& value = m_Columns.at(column);
  if (!value) throw SqlError("column " + std::to_string(column) + " is null");
  return *value;
}

}  // namespace server
