#include "app/art/InterfaceArt.h"

#include <string>

#include "app/art/Canvas.h"
#include "app/art/ColorSpace.h"

namespace app::art {
namespace {

using engine::Color;
using engine::Vector2;

constexpr float kPixelsPerUnit = 100.0f;
const Color kShadow{0.02f, 0.02f, 0.10f, 0.45f};

SpriteArt NewSprite(const std::string& name, int width, int height, int sliceBorder) {
  return {name, engine::Image(width, height), kPixelsPerUnit, sliceBorder};
}

// A light crescent along the top of a shape, like a bevel catching the light.
void TopRim(Canvas& canvas, const Shape& shape, float depth, float alpha) {
  canvas.Fill(shape.Subtract(shape.Translate({0.0f, depth})), Paint::Solid(Color::White().WithAlpha(alpha)));
}

struct ButtonLook {
  Color top;
  Color bottom;
  Color edge;
};

const ButtonLook kGold{Color::FromRgb(0xFFD963), Color::FromRgb(0xFFAC2E), Color::FromRgb(0xD27A0C)};
const ButtonLook kGrey{Color::FromRgb(0xC3C5D6), Color::FromRgb(0xA2A5BE), Color::FromRgb(0x7A7D99)};
const ButtonLook kPeriwinkle{Color::FromRgb(0x7C84F0), Color::FromRgb(0x5A61D6), Color::FromRgb(0x3B40A3)};

// A raised pill between left and right, its top face from top to bottom and its
// darker edge below by edgeHeight; pressed lowers the face onto the edge.
void RaisedButton(Canvas& canvas, const ButtonLook& look, Vector2 min, Vector2 max, float radius, float edgeHeight,
                  bool pressed) {
  const float sink = pressed ? edgeHeight - 2.0f : 0.0f;
  const Shape edge = Shape::RoundRect({min.x, min.y + edgeHeight}, {max.x, max.y + edgeHeight}, radius);
  const Shape face = Shape::RoundRect({min.x, min.y + sink}, {max.x, max.y + sink}, radius);
  canvas.DropShadow(edge, {0.0f, pressed ? 1.0f : 3.0f}, pressed ? 2.0f : 3.5f, kShadow);
  canvas.Fill(edge, Paint::Solid(look.edge));
  const float shade = pressed ? -0.04f : 0.0f;
  canvas.Fill(face, Paint::Vertical({{min.y + sink, ColorSpace::ShiftLightness(look.top, shade)},
                                     {max.y + sink, ColorSpace::ShiftLightness(look.bottom, shade)}}));
  TopRim(canvas, face, 4.0f, pressed ? 0.22f : 0.4f);
}

SpriteArt PillButton(const std::string& name, const ButtonLook& look, bool pressed) {
  SpriteArt art = NewSprite(name, 160, 88, 40);
  Canvas canvas(art.image);
  RaisedButton(canvas, look, {12.0f, 8.0f}, {148.0f, 72.0f}, 28.0f, 8.0f, pressed);
  return art;
}

SpriteArt Round(const std::string& name, bool pressed) {
  SpriteArt art = NewSprite(name, 128, 128, 0);
  Canvas canvas(art.image);
  RaisedButton(canvas, kPeriwinkle, {12.0f, 8.0f}, {116.0f, 112.0f}, 52.0f, 7.0f, pressed);
  return art;
}

}  // namespace

SpriteArt InterfaceArt::Panel() {
  SpriteArt art = NewSprite("panel", 160, 160, 56);
  Canvas canvas(art.image);
  const Shape body = Shape::RoundRect({24.0f, 24.0f}, {136.0f, 136.0f}, 32.0f);
  canvas.DropShadow(body, {0.0f, 5.0f}, 7.0f, kShadow);
  canvas.Fill(body, Paint::Vertical({{24.0f, Color::FromRgb(0x3D4282)}, {136.0f, Color::FromRgb(0x2D3066)}}));
  canvas.Fill(body.Grow(-1.5f).Outline(3.0f), Paint::Solid(Color::White().WithAlpha(0.10f)));
  TopRim(canvas, body, 4.0f, 0.16f);
  return art;
}

SpriteArt InterfaceArt::Button() { return PillButton("button", kGold, false); }

SpriteArt InterfaceArt::ButtonPressed() { return PillButton("button_pressed", kGold, true); }

SpriteArt InterfaceArt::ButtonDisabled() { return PillButton("button_disabled", kGrey, false); }

SpriteArt InterfaceArt::RoundButton() { return Round("round_button", false); }

SpriteArt InterfaceArt::RoundButtonPressed() { return Round("round_button_pressed", true); }

SpriteArt InterfaceArt::CountdownRing() {
  SpriteArt art = NewSprite("countdown_ring", 256, 256, 0);
  Canvas(art.image).Fill(Shape::Ring({128.0f, 128.0f}, 110.0f, 26.0f), Paint::Solid(Color::White()));
  return art;
}

SpriteArt InterfaceArt::Overlay() { return {"overlay", engine::Image(4, 4, 0xFFFFFFFFu), kPixelsPerUnit, 0}; }

SpriteArt InterfaceArt::Particle() {
  SpriteArt art = NewSprite("particle", 64, 64, 0);
  Canvas canvas(art.image);
  const Vector2 centre{32.0f, 32.0f};
  canvas.Fill(Shape::Circle(centre, 31.0f), Paint::Radial(centre, {{0.0f, Color::White().WithAlpha(0.85f)},
                                                                   {8.0f, Color::White().WithAlpha(0.45f)},
                                                                   {31.0f, Color::White().WithAlpha(0.0f)}}));
  canvas.Fill(Shape::Star(centre, 30.0f, 4.5f, 4, -90.0f),
              Paint::Radial(centre, {{0.0f, Color::White()}, {30.0f, Color::White().WithAlpha(0.0f)}}));
  return art;
}

SpriteArt InterfaceArt::NewBestBadge() {
  SpriteArt art = NewSprite("badge_new_best", 320, 128, 0);
  Canvas canvas(art.image);
  const Color tail = Color::FromRgb(0xC8314C);
  const Color fold = Color::FromRgb(0x7E1A30);
  const Shape leftTail = Shape::Polygon({{10.0f, 44.0f}, {70.0f, 44.0f}, {70.0f, 104.0f}, {10.0f, 104.0f}, {30.0f, 74.0f}});
  const Shape rightTail =
      Shape::Polygon({{310.0f, 44.0f}, {250.0f, 44.0f}, {250.0f, 104.0f}, {310.0f, 104.0f}, {290.0f, 74.0f}});
  const Shape band = Shape::RoundRect({46.0f, 20.0f}, {274.0f, 88.0f}, 12.0f);
  const Shape tails = leftTail.Union(rightTail).Grow(1.5f);
  canvas.DropShadow(tails.Union(band), {0.0f, 5.0f}, 5.0f, kShadow);
  canvas.Fill(tails, Paint::Vertical({{44.0f, ColorSpace::ShiftLightness(tail, 0.03f)}, {104.0f, tail}}));
  // The folds where the band turns back into its tails.
  canvas.Fill(Shape::Polygon({{46.0f, 80.0f}, {70.0f, 80.0f}, {70.0f, 104.0f}}),
              Paint::Solid(fold));
  canvas.Fill(Shape::Polygon({{274.0f, 80.0f}, {250.0f, 80.0f}, {250.0f, 104.0f}}), Paint::Solid(fold));
  canvas.Fill(band, Paint::Vertical({{20.0f, Color::FromRgb(0xFF7A8E)}, {88.0f, Color::FromRgb(0xE7405C)}}));
  canvas.Fill(band.Grow(-6.0f).Outline(2.5f), Paint::Solid(Color::FromRgb(0xFFD963).WithAlpha(0.9f)));
  TopRim(canvas, band, 4.0f, 0.3f);
  return art;
}

SpriteArt InterfaceArt::Background() {
  SpriteArt art = NewSprite("background", 64, 256, 0);
  Canvas canvas(art.image);
  canvas.Fill(Shape::RoundRect({-1.0f, -1.0f}, {65.0f, 257.0f}, 0.0f),
              Paint::Vertical({{0.0f, Color::FromRgb(0x2B3070)}, {128.0f, Color::FromRgb(0x1F2256)},
                               {256.0f, Color::FromRgb(0x15173E)}}));
  // Faint glows; stretched with the image they become soft ovals of light.
  const auto glow = [&canvas](Vector2 centre, float radius, float alpha) {
    canvas.Fill(Shape::Circle(centre, radius),
                Paint::Radial(centre, {{0.0f, Color::White().WithAlpha(alpha)}, {radius, Color::White().WithAlpha(0.0f)}}));
  };
  glow({12.0f, 40.0f}, 22.0f, 0.07f);
  glow({50.0f, 110.0f}, 16.0f, 0.05f);
  glow({20.0f, 190.0f}, 26.0f, 0.04f);
  glow({56.0f, 232.0f}, 12.0f, 0.05f);
  return art;
}

SpriteArt InterfaceArt::BoardBack() {
  SpriteArt art = NewSprite("board_back", 128, 128, 44);
  Canvas canvas(art.image);
  const Shape well = Shape::RoundRect({4.0f, 4.0f}, {124.0f, 124.0f}, 36.0f);
  canvas.Fill(well, Paint::Solid(Color::FromRgb(0x14173A)));
  // Sunken: a shadow falls in from the top rim and light catches the bottom rim.
  CoverageMask inner = CoverageMask::FromShape(well.Translate({0.0f, 6.0f}), art.image.width, art.image.height);
  inner.Invert();
  inner.Blur(4.0f);
  inner.Multiply(CoverageMask::FromShape(well, art.image.width, art.image.height));
  canvas.Fill(inner, Paint::Solid(Color(0.0f, 0.0f, 0.05f, 0.6f)));
  canvas.Fill(well.Subtract(well.Translate({0.0f, -3.0f})), Paint::Solid(Color::White().WithAlpha(0.10f)));
  return art;
}

}  // namespace app::art
