#include "app/art/TilePalette.h"

#include <array>
#include <cstdint>

namespace app::art {
namespace {

struct Look {
  std::uint32_t face;
  std::uint32_t text;
};

// Sky, royal blue, apricot, raspberry, lavender, plum, lemon, forest, orchid, indigo,
// pistachio, rust. Besides the strong step in lightness from each number to the next,
// the light faces alternate between cool and warm, and so do the deep ones, so that a
// number and the one two above it differ too when hue is hard to see.
constexpr std::array<Look, TilePalette::kCount> kLooks{{
    {0x7CC8F2, 0x0D2A38},
    {0x265EC3, 0xF8FAFE},
    {0xFEB163, 0x3A1F02},
    {0xAB254A, 0xFDF9F9},
    {0xC0B1FF, 0x27223C},
    {0x912E88, 0xFCF9FC},
    {0xF0E27A, 0x2C2700},
    {0x177029, 0xF8FBF8},
    {0xDA80B7, 0x3A1A2E},
    {0x4A2A9A, 0xFAFAFD},
    {0xA5E8A0, 0x152D14},
    {0xAE3A15, 0xFDF9F8},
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
