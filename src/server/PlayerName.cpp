/*
 * Decodes the text once into code points and does the rest of its work on that list: blanks are
 * skipped at both ends, the length is counted and each remaining character is checked. The byte
 * offsets kept with each code point let the name be cut straight from the input, so nothing is
 * encoded again.
 */
#include "server/PlayerName.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace server {
namespace {

struct CodePoint {
  char32_t value;
  // Byte offsets into the decoded text, end one past the character's last byte.
  std::size_t begin;
  std::size_t end;
};

// Strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
std::optional<std::vector<CodePoint>> Decode(std::string_view text) {
  std::vector<CodePoint> points;
  std::size_t at = 0;
  while (at < text.size()) {
    const auto lead = static_cast<std::uint8_t>(text[at]);
    // The lead byte's length, the bits it carries and the least value of that length.
    std::size_t length = 4;
    // The starting values are those of a four-byte lead; the last branch refuses whatever is no
    // lead at all, a stray continuation byte included.
    char32_t value = lead & 0x07;
    char32_t least = 0x10000;
    if (lead < 0x80) {
      length = 1;
      value = lead;
      least = 0;
    } else if ((lead & 0xe0) == 0xc0) {
      length = 2;
      value = lead & 0x1f;
      least = 0x80;
    } else if ((lead & 0xf0) == 0xe0) {
      length = 3;
      value = lead & 0x0f;
      least = 0x800;
    } else if ((lead & 0xf8) != 0xf0) {
      return std::nullopt;
    }
    // Comes before the loop, which would otherwise read past the end when the last character is
    // cut short.
    if (at + length > text.size()) return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
      const auto next = static_cast<std::uint8_t>(text[at + i]);
      if ((next & 0xc0) != 0x80) return std::nullopt;
      value = value << 6 | (next & 0x3f);
    }
    // The bytes c3 a9 give 3 << 6 | 0x29 = 0xe9, which passes; c0 80 give 0, below the 0x80 that
    // two bytes must reach, and are refused.
    if (value < least || value > 0x10ffff || (value >= 0xd800 && value <= 0xdfff)) return std::nullopt;
    points.push_back({value, at, at + length});
    at += length;
  }
  return points;
}

bool IsBlank(char32_t c) {
  return c == 0x20 || (c >= 0x09 && c <= 0x0d) || c == 0x85 || c == 0xa0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200a) || c == 0x2028 || c == 0x2029 || c == 0x202f || c == 0x205f || c == 0x3000;
}

// Characters a board shows as nothing, as something else, or not at all.
bool IsUnprintable(char32_t c) {
  const bool control = c < 0x20 || (c >= 0x7f && c <= 0x9f);
  const bool lineBreak = c == 0x2028 || c == 0x2029;
  const bool format = c == 0xad || c == 0x061c || c == 0x180e || (c >= 0x200b && c <= 0x200f) ||
                      (c >= 0x202a && c <= 0x202e) || (c >= 0x2060 && c <= 0x206f) || c == 0xfeff ||
                      (c >= 0xfff9 && c <= 0xfffb) || (c >= 0xe0000 && c <= 0xe007f);
  const bool privateUse = (c >= 0xe000 && c <= 0xf8ff) || c >= 0xf0000;
  // The mask finds the last two code points of every plane: 0x1fffe & 0xfffe is 0xfffe.
  const bool nonCharacter = (c >= 0xfdd0 && c <= 0xfdef) || (c & 0xfffe) == 0xfffe;
  return control || lineBreak || format || privateUse || nonCharacter;
}

}  // namespace

std::variant<PlayerName, std::string> PlayerName::Parse(std::string_view text) {
  const std::optional<std::vector<CodePoint>> points = Decode(text);
  if (!points) return std::string("the name is not valid UTF-8");
  std::size_t first = 0;
  std::size_t last = points->size();
  while (first < last && IsBlank((*points)[first].value)) ++first;
  while (last > first && IsBlank((*points)[last - 1].value)) --last;
  if (first == last) return std::string("the name is empty");
  if (last - first > kMaxLength) return "the name is longer than " + std::to_string(kMaxLength) + " characters";
  // Blanks inside the name may stay unless IsUnprintable lists them too: a tab is trimmed at the
  // ends but refused in the middle.
  for (std::size_t i = first; i < last; ++i) {
    if (IsUnprintable((*points)[i].value)) return std::string("the name holds a control or invisible character");
  }
  return PlayerName(std::string(text.substr((*points)[first].begin, (*points)[last - 1].end - (*points)[first].begin)));
}

}  // namespace server
