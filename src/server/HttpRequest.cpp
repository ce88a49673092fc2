/*
 * Splits a request target into its path and decoded query pairs, and looks parameters up by name.
 * The query is cut at & and = before decoding, so an escaped %26 or %3D stays part of a key or
 * value.
 */
#include "server/HttpRequest.h"

namespace server {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A query part with %XX and + decoded; nothing for a broken escape.
std::optional<std::string> Decoded(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out.push_back(' ');
    } else if (text[i] == '%') {
      // An escape needs two more characters: "%4" at the end is refused.
      if (i + 2 >= text.size()) return std::nullopt;
      const int high = HexValue(text[i + 1]);
      const int low = HexValue(text[i + 2]);
      if (high < 0 || low < 0) return std::nullopt;
      // For "%4a" the digits are 4 and 10, which gives 4 * 16 + 10 = 74, the letter J.
      out.push_back(static_cast<char>(high << 4 | low));
      i += 2;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

}  // namespace

std::optional<std::string_view> HttpRequest::Query(std::string_view name) const {
  for (const auto& [key, value] : query) {
    // The view points into this request's query, so it must not outlive the request.
    if (key == name) return value;
  }
  return std::nullopt;
}

std::optional<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>> HttpRequest::SplitTarget(
    std::string_view target) {
  const std::size_t mark = target.find('?');
  std::string path(target.substr(0, mark));
  std::vector<std::pair<std::string, std::string>> query;
  if (mark != std::string_view::npos) {
    std::string_view rest = target.substr(mark + 1);
    while (!rest.empty()) {
      const std::size_t amp = rest.find('&');
      const std::string_view part = rest.substr(0, amp);
      rest = amp == std::string_view::npos ? std::string_view() : rest.substr(amp + 1);
      // Empty parts are skipped: "a=1&&b" gives a with "1" and b with an empty value.
      if (part.empty()) continue;
      const std::size_t eq = part.find('=');
      auto key = Decoded(part.substr(0, eq));
      auto value = Decoded(eq == std::string_view::npos ? std::string_view() : part.substr(eq + 1));
      if (!key || !value) return std::nullopt;
      query.emplace_back(std::move(*key), std::move(*value));
    }
  }
  return std::pair(std::move(path), std::move(query));
}

}  // namespace server
