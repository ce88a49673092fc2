#include "engine/io/Json.h"

namespace engine {
namespace {

// Rewrites single-quoted strings as double-quoted ones; double-quoted strings pass
// through untouched. Returns nothing for an unterminated string.
std::optional<std::string> NormaliseQuotes(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c != '\'' && c != '"') {
      out.push_back(c);
      ++i;
      continue;
    }
    const char quote = c;
    out.push_back('"');
    ++i;
    bool closed = false;
    while (i < text.size()) {
      const char s = text[i];
      if (s == '\\' && i + 1 < text.size()) {
        if (quote == '\'' && text[i + 1] == '\'') {
          out.push_back('\'');
        } else {
          out.push_back(s);
          out.push_back(text[i + 1]);
        }
        i += 2;
        continue;
      }
      if (s == quote) {
        closed = true;
        ++i;
        break;
      }
      if (s == '"' && quote == '\'') out.push_back('\\');
      out.push_back(s);
      ++i;
    }
    if (!closed) return std::nullopt;
    out.push_back('"');
  }
  return out;
}

}  // namespace

std::string JsonToText(const Json& value) {
  // Written into room for a save's record at once rather than grown a character at a time
  // (what Json::dump does, with the same serializer).
  constexpr std::size_t kRoom = 256;
  std::string text;
  text.reserve(kRoom);
  nlohmann::detail::serializer<Json> writer(nlohmann::detail::output_adapter<char, std::string>(text), ' ',
                                            Json::error_handler_t::replace);
  writer.dump(value, false, false, 0);
  return text;
}

std::optional<Json> JsonParse(std::string_view text, bool allowSingleQuotes) {
  if (allowSingleQuotes) {
    auto normalised = NormaliseQuotes(text);
    if (!normalised) return std::nullopt;
    Json value = Json::parse(*normalised, nullptr, false);
    if (value.is_discarded()) return std::nullopt;
    return value;
  }
  Json value = Json::parse(text, nullptr, false);
  if (value.is_discarded()) return std::nullopt;
  return value;
}

}  // namespace engine
