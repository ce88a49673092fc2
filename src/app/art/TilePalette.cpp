#include "app/art/TilePalette.h"

#include <array>
#include <cstdint>

namespace app::art {
namespace {

struct Look {
  std::uint32_t face;
  std::uint32_t text;
};

// Sky, royal blue, lavender, plum, rose, crimson, apricot, pumpkin, lemon, forest,
// mint, deep teal.
constexpr std::array<Look, TilePalette::kCount> kLooks{{
    {0x78D9FE, 0x063645},
    {0x2C5DBD, 0xF8FAFE},
    {0xC8B9F9, 0x332850},
    {0x93398E, 0xFEF8FD},
    {0xFDACC7, 0x4B1F30},
    {0xB32D32, 0xFDF9F8},
    {0xFDBF89, 0x492701},
    {0xAB4F04, 0xFDF9F7},
    {0xF0DD66, 0x373105},
    {0x0C7830, 0xF4FDF5},
    {0x73EBC8, 0x003A2D},
    {0x06707E, 0xF3FCFE},
}};

}  // namespace

int TilePalette::LookIndex(int number) {
  // Widened first so that the lowest integer has a predecessor.
  const long long index = (static_cast<long long>(number) - 1) % kCount;
  return static_cast<int>(index < 0 ? index + kCount : index);
}

engine::Color TilePalette::FaceColor(int number) {
  return engine::Color::FromRgb(kLooks[static_cast<std::size_t>(LookIndex(number))].face);
}

engine::Color TilePalette::TextColor(int number) {
  return engine::Color::FromRgb(kLooks[static_cast<std::size_t>(LookIndex(number))].text);
}

}  // namespace app::art
