#include "app/art/TileArt.h"

#include <string>

#include "app/art/Canvas.h"
#include "app/art/ColorSpace.h"
#include "app/art/TilePalette.h"

namespace app::art {
namespace {

using engine::Color;
using engine::Vector2;

constexpr float kSize = static_cast<float>(TileArt::kFacePixels);
// Faces stop a pixel short of the image edge so that their anti-aliased rim fits.
constexpr float kInset = 1.0f;
constexpr float kTopEnd = kSize - kInset - TileArt::kEdgeHeight;

// The face's top surface runs from a touch lighter at the top to a touch darker at the
// bottom; the bottom edge is clearly darker. The steps are small enough that the number
// keeps its contrast anywhere on the face.
Color TopShade(int number) { return ColorSpace::ShiftLightness(TilePalette::FaceColor(number), 0.025f); }
Color BottomShade(int number) { return ColorSpace::ShiftLightness(TilePalette::FaceColor(number), -0.02f); }
Color EdgeShade(int number) { return ColorSpace::ShiftLightness(TilePalette::FaceColor(number), -0.11f); }

Paint SurfacePaint(int number) {
  return Paint::Vertical({{kInset, TopShade(number)}, {kTopEnd, BottomShade(number)}});
}

SpriteArt NewTileSprite(const std::string& name, int width, int height) {
  return {name, engine::Image(width, height), kSize, 0};
}

std::string Numbered(const char* prefix, int number) {
  return prefix + std::to_string(TilePalette::LookIndex(number) + 1);
}

}  // namespace

SpriteArt TileArt::Face(int number) {
  SpriteArt art = NewTileSprite(Numbered("tile_", number), kFacePixels, kFacePixels);
  Canvas canvas(art.image);
  const Shape whole = Shape::RoundRect({kInset, kInset}, {kSize - kInset, kSize - kInset}, kCornerRadius);
  const Shape top = Shape::RoundRect({kInset, kInset}, {kSize - kInset, kTopEnd}, kCornerRadius);
  canvas.Fill(whole, Paint::Solid(EdgeShade(number)));
  canvas.Fill(top, SurfacePaint(number));
  // A thin light rim along the top catches the light like a bevel.
  canvas.Fill(top.Subtract(top.Translate({0.0f, 5.0f})), Paint::Solid(Color::White().WithAlpha(0.28f)));
  return art;
}

SpriteArt TileArt::VerticalFill(int number) {
  SpriteArt art = NewTileSprite(Numbered("fill_v_", number), kFacePixels, kFacePixels);
  Canvas canvas(art.image);
  canvas.Fill(Shape::RoundRect({kInset, -kInset}, {kSize - kInset, kSize + kInset}, 0.0f),
              Paint::Solid(BottomShade(number)));
  return art;
}

SpriteArt TileArt::HorizontalFill(int number) {
  SpriteArt art = NewTileSprite(Numbered("fill_h_", number), kFacePixels, kFacePixels);
  Canvas canvas(art.image);
  canvas.Fill(Shape::RoundRect({-kInset, kInset}, {kSize + kInset, kSize - kInset}, 0.0f),
              Paint::Solid(EdgeShade(number)));
  canvas.Fill(Shape::RoundRect({-kInset, kInset}, {kSize + kInset, kTopEnd}, 0.0f), SurfacePaint(number));
  return art;
}

SpriteArt TileArt::BlockFill(int number) {
  constexpr int kBlockPixels = kFacePixels / 2;
  SpriteArt art = NewTileSprite(Numbered("fill_b_", number), kBlockPixels, kBlockPixels);
  Canvas canvas(art.image);
  canvas.Fill(Shape::RoundRect({-kInset, -kInset}, {kBlockPixels + kInset, kBlockPixels + kInset}, 0.0f),
              Paint::Solid(BottomShade(number)));
  return art;
}

SpriteArt TileArt::StarMarker() {
  SpriteArt art = NewTileSprite("star", kFacePixels, kFacePixels);
  Canvas canvas(art.image);
  const Vector2 centre{152.0f, 40.0f};
  constexpr float kOuter = 27.0f;
  constexpr float kOutline = 4.5f;
  // Corners rounded by growing a smaller star, so the outline keeps its size.
  const Shape star = Shape::Star(centre, kOuter - 3.0f, (kOuter - 3.0f) * 0.5f, 5, -90.0f).Grow(3.0f);
  canvas.DropShadow(star.Grow(kOutline), {0.0f, 3.0f}, 3.0f, Color(0.0f, 0.0f, 0.0f, 0.35f));
  canvas.Fill(star.Grow(kOutline), Paint::Solid(Color::FromRgb(0x4A2C00)));
  canvas.Fill(star, Paint::Vertical({{centre.y - kOuter, Color::FromRgb(0xFFE98A)},
                                     {centre.y + kOuter * 0.8f, Color::FromRgb(0xF6AE12)}}));
  // A soft gleam on the upper half.
  canvas.Fill(star.Intersect(Shape::Circle(centre + Vector2(-8.0f, -14.0f), 16.0f)),
              Paint::Solid(Color::White().WithAlpha(0.35f)));
  return art;
}

}  // namespace app::art
