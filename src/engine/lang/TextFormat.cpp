/*
 * Fills the places of a pattern with ready-made strings and estimates the column width of UTF-8
 * text. Both are single left-to-right scans that keep nothing between calls and report no errors:
 * an unusable place is copied through as text.
 */
#include "engine/lang/TextFormat.h"

#include <cctype>
#include <vector>

namespace engine {

std::string FormatText(std::string_view pattern, std::initializer_list<std::string_view> values) {
  const std::vector<std::string_view> given(values);
  std::string out;
  out.reserve(pattern.size() + 16);
  std::size_t next = 0;
  for (std::size_t at = 0; at < pattern.size(); ++at) {
    if (pattern[at] != '%' || at + 1 >= pattern.size()) {
      out.push_back(pattern[at]);
      continue;
    }
    if (pattern[at + 1] == '%') {
      out.push_back('%');
      ++at;
      continue;
    }
    // %N$d: a place named by its number, from 1.
    std::size_t end = at + 1;
    std::size_t number = 0;
    // The bound is tested before each digit, so at most three are taken and the number cannot
    // overflow. "%1234$s" stops at 123, finds '4' where '$' should be, and is left as it stands.
    while (end < pattern.size() && std::isdigit(static_cast<unsigned char>(pattern[end])) && number < 100)
      number = number * 10 + static_cast<std::size_t>(pattern[end++] - '0');
    const bool named = end > at + 1 && end < pattern.size() && pattern[end] == '$' && number >= 1;
    end = named ? end + 1 : at + 1;
    // A named place does not move the running index: "%2$s %s" with a and b gives "b a".
    const std::size_t index = named ? number - 1 : next;
    if (end < pattern.size() && (pattern[end] == 's' || pattern[end] == 'd') && index < given.size()) {
      out.append(given[index]);
      if (!named) ++next;
      at = end;
      continue;
    }
    // Only the percent sign goes out here; what follows it is scanned again as ordinary text.
    out.push_back('%');
  }
  return out;
}

std::size_t TextColumns(std::string_view text) {
  std::size_t columns = 0;
  for (std::size_t at = 0; at < text.size();) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    // The mask strips the length bits of the lead byte. E4 B8 AD gives 0x4, then 0x138, then
    // 0x4E2D, which is wide and counts two.
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length && at + i < text.size(); ++i)
      c = c << 6 | (static_cast<unsigned char>(text[at + i]) & 0x3F);
    at += length;
    const bool wide = (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
                      (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60);
    columns += wide ? 2 : 1;
  }
  return columns;
}

}  // namespace engine
