#include "app/art/TileArt.h"

#include <cmath>
#include <memory>
#include <mutex>
#include <string>

#include "app/art/ColorSpace.h"
#include "app/art/CoverageMask.h"
#include "app/art/ImagePainter.h"
#include "app/art/TilePalette.h"

namespace app::art {
namespace {

using engine::Color;
using engine::Vector2;

constexpr float kSize = static_cast<float>(TileArt::kFacePixels);
// Faces stop a pixel short of the image edge so that their anti-aliased rim fits.
constexpr float kInset = 1.0f;
constexpr int kInsetPixels = 1;
constexpr float kTopEnd = kSize - kInset - TileArt::kEdgeHeight;
constexpr float kRimDepth = 7.0f;
const int kNeckPixels = static_cast<int>(std::lround(TileArt::kNeckWidth * kSize));

// The face's top surface runs from a touch lighter at the top to a touch darker at the
// bottom; the lip is clearly darker. The steps are small enough that the number keeps
// its contrast anywhere on the surface.
Color Shade(int number, board::Palette palette, float lightness) {
  return ColorSpace::ShiftLightness(TilePalette::FaceColor(number, palette), lightness);
}
constexpr float kTopShade = 0.03f;
constexpr float kBottomShade = -0.02f;
constexpr float kEdgeShade = -0.12f;
// The necks sit between the faces, a little deeper than the surfaces they link.
constexpr float kNeckShade = -0.05f;

// The outlines every face shares, measured once: only their colours differ by number.
struct FaceMasks {
  CoverageMask whole;
  CoverageMask surface;
  CoverageMask rim;
};

FaceMasks MeasureFaceMasks() {
  const Shape whole = Shape::RoundRect({kInset, kInset}, {kSize - kInset, kSize - kInset}, TileArt::kCornerRadius);
  const Shape surface = Shape::RoundRect({kInset, kInset}, {kSize - kInset, kTopEnd}, TileArt::kCornerRadius);
  // A thin crescent along the top catches the light like a bevel.
  const Shape rim = surface.Subtract(surface.Translate({0.0f, kRimDepth}));
  const int side = TileArt::kFacePixels;
  return FaceMasks{CoverageMask::FromShape(whole, side, side), CoverageMask::FromShape(surface, side, side),
                   CoverageMask::FromShape(rim, side, side)};
}

// The masks while someone holds them (three 256 x 256 masks, 0.8 MB: not kept for the
// rest of the run once the faces are drawn).
std::shared_ptr<const FaceMasks> SharedFaceMasks() {
  static std::mutex lock;
  static std::weak_ptr<const FaceMasks> held;
  const std::lock_guard<std::mutex> guard(lock);
  if (std::shared_ptr<const FaceMasks> masks = held.lock()) return masks;
  auto masks = std::make_shared<const FaceMasks>(MeasureFaceMasks());
  held = masks;
  return masks;
}

SpriteArt NewTileSprite(const std::string& name, int width, int height) {
  return {name, engine::Image(width, height), kSize, 0, {}};
}

std::string Numbered(const char* prefix, int number) {
  return prefix + std::to_string(TilePalette::LookIndex(number) + 1);
}

// A flat neck filling the image but for a clear pixel along the sides that show in the
// gap, so that a filtered texture fades them out smoothly like the faces' own edges.
// Its ends hide under the faces and run to the image edge.
SpriteArt Neck(const std::string& name, bool vertical, int length, int number, board::Palette palette) {
  const int across = kNeckPixels + 2 * kInsetPixels;
  SpriteArt art = NewTileSprite(name, vertical ? across : length, vertical ? length : across);
  const std::uint32_t color = ColorSpace::ToArgb(Shade(number, palette, kNeckShade));
  for (int y = 0; y < art.image.height; ++y) {
    for (int x = 0; x < art.image.width; ++x) {
      const int side = vertical ? x : y;
      if (side >= kInsetPixels && side < across - kInsetPixels) art.image.At(x, y) = color;
    }
  }
  return art;
}

}  // namespace

SpriteArt TileArt::Face(int number, board::Palette palette) {
  SpriteArt art = NewTileSprite(Numbered("tile_", number), kFacePixels, kFacePixels);
  ImagePainter canvas(art.image);
  const std::shared_ptr<const FaceMasks> shared = SharedFaceMasks();
  const FaceMasks& masks = *shared;
  canvas.Fill(masks.whole, Paint::Solid(Shade(number, palette, kEdgeShade)));
  canvas.Fill(masks.surface, Paint::Vertical({{kInset, Shade(number, palette, kTopShade)},
                                              {kTopEnd, Shade(number, palette, kBottomShade)}}));
  canvas.Fill(masks.rim, Paint::Solid(Color::White().WithAlpha(0.3f)));
  return art;
}

SpriteArt TileArt::VerticalFill(int number, board::Palette palette) {
  return Neck(Numbered("fill_v_", number), true, kFacePixels, number, palette);
}

SpriteArt TileArt::HorizontalFill(int number, board::Palette palette) {
  return Neck(Numbered("fill_h_", number), false, kFacePixels, number, palette);
}

SpriteArt TileArt::BlockFill(int number, board::Palette palette) {
  return Neck(Numbered("fill_b_", number), true, kNeckPixels + 2 * kInsetPixels, number, palette);
}

std::shared_ptr<const void> TileArt::ShareOutlines() { return SharedFaceMasks(); }

SpriteArt TileArt::StarMarker() {
  SpriteArt art = NewTileSprite("star", kFacePixels, kFacePixels);
  ImagePainter canvas(art.image);
  const Vector2 centre{kSize * 0.79f, kSize * 0.21f};
  constexpr float kOuter = kSize * 0.14f;
  constexpr float kRound = kSize * 0.016f;
  constexpr float kOutline = kSize * 0.022f;
  // Corners rounded by growing a smaller star, so the outline keeps its size.
  const Shape star = Shape::Star(centre, kOuter - kRound, (kOuter - kRound) * 0.5f, 5, -90.0f).Grow(kRound);
  canvas.DropShadow(star.Grow(kOutline), {0.0f, kSize * 0.016f}, kSize * 0.016f, Color(0.0f, 0.0f, 0.0f, 0.35f));
  canvas.Fill(star.Grow(kOutline), Paint::Solid(Color::FromRgb(0x4A2C00)));
  canvas.Fill(star, Paint::Vertical({{centre.y - kOuter, Color::FromRgb(0xFFE98A)},
                                     {centre.y + kOuter * 0.8f, Color::FromRgb(0xF6AE12)}}));
  // A soft gleam on the upper half.
  canvas.Fill(star.Intersect(Shape::Circle(centre + Vector2(-kOuter * 0.3f, -kOuter * 0.52f), kOuter * 0.6f)),
              Paint::Solid(Color::White().WithAlpha(0.35f)));
  return art;
}

SpriteArt TileArt::FocusRing() {
  SpriteArt art = NewTileSprite("focus_ring", kFacePixels, kFacePixels);
  ImagePainter canvas(art.image);
  constexpr float kWhite = kSize * 0.07f;
  constexpr float kDark = kSize * 0.035f;
  const Shape outer = Shape::RoundRect({kInset, kInset}, {kSize - kInset, kSize - kInset}, TileArt::kCornerRadius);
  const Shape light = outer.Subtract(outer.Grow(-kWhite));
  const Shape dark = outer.Grow(-kWhite).Subtract(outer.Grow(-kWhite - kDark));
  canvas.Fill(dark, Paint::Solid(Color::FromRgb(0x14173A).WithAlpha(0.85f)));
  canvas.Fill(light, Paint::Solid(Color::White()));
  return art;
}

}  // namespace app::art
