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

// Periwinkle, cobalt, lemon, crimson, lavender, teal, amber, mauve, mint, chestnut, rose,
// bottle green. Found by a search that pushed the closest pair apart under all four kinds
// of vision, starting from hand-picked colours and kept near them, with every ink
// readable and no face lost on the dark well.
constexpr std::array<Look, TilePalette::kCount> kColorBlindLooks{{
    {0x8291FF, 0x1A1D33},
    {0x385AB4, 0xF5F7FB},
    {0xF5E36B, 0x312D15},
    {0xC0013D, 0xFCF2F5},
    {0xC9B7FF, 0x282533},
    {0x1E9E9D, 0x06201F},
    {0xEE9D16, 0x301F04},
    {0x805564, 0xF9F6F7},
    {0xAAEEC4, 0x223027},
    {0x6E3903, 0xF8F5F2},
    {0xFFB3D2, 0x33242A},
    {0x01663B, 0xF2F7F5},
}};

const Look& LookOf(int number, board::Palette palette) {
  const auto& looks = palette == board::Palette::ColorBlind ? kColorBlindLooks : kLooks;
  return looks[static_cast<std::size_t>(TilePalette::LookIndex(number))];
}

}  // namespace

int TilePalette::LookIndex(int number) {
  // Widened first so that the lowest integer has a predecessor.
  const long long index = (static_cast<long long>(number) - 1) % kCount;
  return static_cast<int>(index < 0 ? index + kCount : index);
}

engine::Color TilePalette::FaceColor(int number, board::Palette palette) {
  return engine::Color::FromRgb(LookOf(number, palette).face);
}

engine::Color TilePalette::TextColor(int number, board::Palette palette) {
  return engine::Color::FromRgb(LookOf(number, palette).text);
}

}  // namespace app::art
