#include "app/art/InterfaceArt.h"

#include <cmath>
#include <string>

#include "app/art/ColorSpace.h"
#include "app/art/ImagePainter.h"

namespace app::art {
namespace {

using engine::Color;
using engine::Vector2;

constexpr float kScale = InterfaceArt::kScale;
// A sprite shown outside a canvas is 100 design pixels per world unit.
constexpr float kPixelsPerUnit = 100.0f * kScale;
const Color kShadow{0.02f, 0.02f, 0.10f, 0.45f};

// Soft pieces (glows, the backdrop) have no edge to keep sharp: drawn at one pixel per
// design pixel and stretched, they look the same and cost a quarter.
constexpr float kSoftScale = 1.0f;

// A blank sprite of a design size at scale image pixels per design pixel.
SpriteArt NewSprite(const std::string& name, int width, int height, int sliceBorder, float scale = kScale) {
  const auto pixels = [scale](int design) { return static_cast<int>(std::lround(static_cast<float>(design) * scale)); };
  return {name, engine::Image(pixels(width), pixels(height)), 100.0f * scale, pixels(sliceBorder), {}};
}

// The part of a sprite that holds its label or icon, in design pixels from each edge.
void SetContent(SpriteArt& art, float left, float right, float top, float bottom) {
  const float scale = art.pixelsPerUnit / 100.0f;
  art.content = {left * scale, right * scale, top * scale, bottom * scale};
}

// A canvas that draws in design pixels, whatever the sprite's scale.
ImagePainter DesignCanvas(SpriteArt& art) { return ImagePainter(art.image, art.pixelsPerUnit / 100.0f); }

// A light crescent along the top of a shape, like a bevel catching the light.
void TopRim(ImagePainter& canvas, const Shape& shape, float depth, float alpha) {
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

// A raised pill between min and max, its top face shaded from top to bottom and its
// darker edge below by edgeHeight; pressed lowers the face onto the edge.
void RaisedButton(ImagePainter& canvas, const ButtonLook& look, Vector2 min, Vector2 max, float radius,
                  float edgeHeight, bool pressed) {
  const float sink = pressed ? edgeHeight - 1.0f : 0.0f;
  const Shape edge = Shape::RoundRect({min.x, min.y + edgeHeight}, {max.x, max.y + edgeHeight}, radius);
  const Shape face = Shape::RoundRect({min.x, min.y + sink}, {max.x, max.y + sink}, radius);
  canvas.DropShadow(edge, {0.0f, pressed ? 1.0f : 3.0f}, pressed ? 2.0f : 3.5f, kShadow);
  canvas.Fill(edge, Paint::Solid(look.edge));
  const float shade = pressed ? -0.04f : 0.0f;
  canvas.Fill(face, Paint::Vertical({{min.y + sink, ColorSpace::ShiftLightness(look.top, shade)},
                                     {max.y + sink, ColorSpace::ShiftLightness(look.bottom, shade)}}));
  TopRim(canvas, face, 3.0f, pressed ? 0.22f : 0.4f);
}

SpriteArt PillButton(const std::string& name, const ButtonLook& look, bool pressed) {
  SpriteArt art = NewSprite(name, 160, 88, 40);
  ImagePainter canvas = DesignCanvas(art);
  RaisedButton(canvas, look, {12.0f, 8.0f}, {148.0f, 72.0f}, 28.0f, 8.0f, pressed);
  // The face, clear of half of each rounded end.
  SetContent(art, 26.0f, 26.0f, 8.0f, 16.0f);
  return art;
}

SpriteArt Round(const std::string& name, bool pressed) {
  SpriteArt art = NewSprite(name, 64, 64, 0);
  ImagePainter canvas = DesignCanvas(art);
  RaisedButton(canvas, kPeriwinkle, {6.0f, 4.0f}, {58.0f, 56.0f}, 26.0f, 4.0f, pressed);
  // A line of text across the middle of the round face, or a square icon inside it.
  SetContent(art, 10.0f, 10.0f, 12.0f, 16.0f);
  return art;
}

// A ribbon: a band with two tails folded behind it, in the band's colours.
SpriteArt RibbonOf(const std::string& name, const Color& bandTop, const Color& bandBottom, const Color& tail,
                   const Color& trim) {
  SpriteArt art = NewSprite(name, 160, 64, 0);
  ImagePainter canvas = DesignCanvas(art);
  const Color fold = ColorSpace::ShiftLightness(tail, -0.18f);
  const Shape leftTail = Shape::Polygon({{5.0f, 22.0f}, {35.0f, 22.0f}, {35.0f, 52.0f}, {5.0f, 52.0f}, {15.0f, 37.0f}});
  const Shape rightTail =
      Shape::Polygon({{155.0f, 22.0f}, {125.0f, 22.0f}, {125.0f, 52.0f}, {155.0f, 52.0f}, {145.0f, 37.0f}});
  const Shape band = Shape::RoundRect({23.0f, 10.0f}, {137.0f, 44.0f}, 6.0f);
  const Shape tails = leftTail.Union(rightTail).Grow(0.75f);
  canvas.DropShadow(tails.Union(band), {0.0f, 2.5f}, 2.5f, kShadow);
  canvas.Fill(tails, Paint::Vertical({{22.0f, ColorSpace::ShiftLightness(tail, 0.03f)}, {52.0f, tail}}));
  // The folds where the band turns back into its tails.
  canvas.Fill(Shape::Polygon({{23.0f, 40.0f}, {35.0f, 40.0f}, {35.0f, 52.0f}}), Paint::Solid(fold));
  canvas.Fill(Shape::Polygon({{137.0f, 40.0f}, {125.0f, 40.0f}, {125.0f, 52.0f}}), Paint::Solid(fold));
  canvas.Fill(band, Paint::Vertical({{10.0f, bandTop}, {44.0f, bandBottom}}));
  canvas.Fill(band.Grow(-3.0f).Outline(1.25f), Paint::Solid(trim.WithAlpha(0.9f)));
  TopRim(canvas, band, 2.0f, 0.3f);
  // Inside the trim, with a little air.
  SetContent(art, 30.0f, 30.0f, 14.0f, 23.0f);
  return art;
}

}  // namespace

SpriteArt InterfaceArt::Panel() {
  SpriteArt art = NewSprite("panel", 160, 160, 56);
  ImagePainter canvas = DesignCanvas(art);
  const Shape body = Shape::RoundRect({24.0f, 24.0f}, {136.0f, 136.0f}, 32.0f);
  canvas.DropShadow(body, {0.0f, 5.0f}, 7.0f, kShadow);
  canvas.Fill(body, Paint::Vertical({{24.0f, Color::FromRgb(0x3D4282)}, {136.0f, Color::FromRgb(0x2D3066)}}));
  canvas.Fill(body.Grow(-1.5f).Outline(2.0f), Paint::Solid(Color::White().WithAlpha(0.12f)));
  TopRim(canvas, body, 3.0f, 0.16f);
  // The body, with a margin inside its edge.
  SetContent(art, 36.0f, 36.0f, 36.0f, 36.0f);
  return art;
}

SpriteArt InterfaceArt::Button() { return PillButton("button", kGold, false); }

SpriteArt InterfaceArt::ButtonPressed() { return PillButton("button_pressed", kGold, true); }

SpriteArt InterfaceArt::ButtonDisabled() { return PillButton("button_disabled", kGrey, false); }

SpriteArt InterfaceArt::ButtonSecondary() { return PillButton("button_secondary", kPeriwinkle, false); }

SpriteArt InterfaceArt::ButtonSecondaryPressed() { return PillButton("button_secondary_pressed", kPeriwinkle, true); }

SpriteArt InterfaceArt::RoundButton() { return Round("round_button", false); }

SpriteArt InterfaceArt::RoundButtonPressed() { return Round("round_button_pressed", true); }

SpriteArt InterfaceArt::CountdownRing() {
  SpriteArt art = NewSprite("countdown_ring", 128, 128, 0);
  DesignCanvas(art).Fill(Shape::Ring({64.0f, 64.0f}, 55.0f, 13.0f), Paint::Solid(Color::White()));
  return art;
}

SpriteArt InterfaceArt::Overlay() { return {"overlay", engine::Image(4, 4, 0xFFFFFFFFu), kPixelsPerUnit, 0, {}}; }

SpriteArt InterfaceArt::Particle() {
  SpriteArt art = NewSprite("particle", 32, 32, 0);
  ImagePainter canvas = DesignCanvas(art);
  const Vector2 centre{16.0f, 16.0f};
  canvas.Fill(Shape::Circle(centre, 15.5f), Paint::Radial(centre, {{0.0f, Color::White().WithAlpha(0.85f)},
                                                                   {4.0f, Color::White().WithAlpha(0.45f)},
                                                                   {15.5f, Color::White().WithAlpha(0.0f)}}));
  canvas.Fill(Shape::Star(centre, 15.0f, 2.25f, 4, -90.0f),
              Paint::Radial(centre, {{0.0f, Color::White()}, {15.0f, Color::White().WithAlpha(0.0f)}}));
  return art;
}

SpriteArt InterfaceArt::NewBestBadge() {
  return RibbonOf("badge_new_best", Color::FromRgb(0xFF7A8E), Color::FromRgb(0xE7405C), Color::FromRgb(0xC8314C),
                  Color::FromRgb(0xFFD963));
}

SpriteArt InterfaceArt::Ribbon() {
  return RibbonOf("ribbon", Color::FromRgb(0x9A86FF), Color::FromRgb(0x6A55E0), Color::FromRgb(0x5441B8),
                  Color::FromRgb(0xD9D2FF));
}

SpriteArt InterfaceArt::Glow() {
  SpriteArt art = NewSprite("glow", 160, 160, 0, kSoftScale);
  ImagePainter canvas = DesignCanvas(art);
  const Vector2 centre{80.0f, 80.0f};
  // Twelve broad rays, fading outwards, over a soft round halo.
  const Shape rays = Shape::Star(centre, 79.0f, 16.0f, 12, -90.0f);
  canvas.Fill(rays, Paint::Radial(centre, {{0.0f, Color::White().WithAlpha(0.55f)},
                                           {30.0f, Color::White().WithAlpha(0.3f)},
                                           {79.0f, Color::White().WithAlpha(0.0f)}}));
  canvas.Fill(Shape::Circle(centre, 56.0f), Paint::Radial(centre, {{0.0f, Color::White().WithAlpha(0.7f)},
                                                                   {22.0f, Color::White().WithAlpha(0.35f)},
                                                                   {56.0f, Color::White().WithAlpha(0.0f)}}));
  return art;
}

SpriteArt InterfaceArt::StarCoin() {
  SpriteArt art = NewSprite("star_coin", 32, 32, 0);
  ImagePainter canvas = DesignCanvas(art);
  const Vector2 centre{16.0f, 15.5f};
  const Shape rim = Shape::Circle(centre, 14.0f);
  const Shape face = Shape::Circle(centre, 11.0f);
  canvas.DropShadow(rim, {0.0f, 1.0f}, 1.0f, kShadow);
  canvas.Fill(rim.Translate({0.0f, 1.2f}), Paint::Solid(Color::FromRgb(0xB86A06)));
  canvas.Fill(rim, Paint::Vertical({{1.5f, Color::FromRgb(0xFFE27A)}, {29.5f, Color::FromRgb(0xF2A516)}}));
  canvas.Fill(face, Paint::Vertical({{4.5f, Color::FromRgb(0xF7B424)}, {26.5f, Color::FromRgb(0xFFD24D)}}));
  const Shape star = Shape::Star(centre + Vector2(0.0f, 0.4f), 7.6f, 3.3f, 5, -90.0f).Grow(0.6f);
  canvas.Fill(star.Translate({0.0f, 0.8f}), Paint::Solid(Color::FromRgb(0xC77A08)));
  canvas.Fill(star, Paint::Vertical({{7.0f, Color::FromRgb(0xFFF4C2)}, {23.0f, Color::FromRgb(0xFFD75E)}}));
  TopRim(canvas, rim, 1.2f, 0.45f);
  return art;
}

SpriteArt InterfaceArt::Chip() {
  SpriteArt art = NewSprite("chip", 48, 32, 15);
  const Shape pill = Shape::RoundRect({1.0f, 1.0f}, {47.0f, 31.0f}, 14.0f);
  ImagePainter canvas = DesignCanvas(art);
  canvas.Fill(pill, Paint::Solid(Color(0.03f, 0.03f, 0.12f, 0.42f)));
  canvas.Fill(pill.Grow(-0.5f).Outline(1.0f), Paint::Solid(Color::White().WithAlpha(0.10f)));
  SetContent(art, 8.0f, 8.0f, 1.0f, 1.0f);
  return art;
}

SpriteArt InterfaceArt::FocusFrame() {
  SpriteArt art = NewSprite("focus_frame", 64, 64, 26);
  const Shape outer = Shape::RoundRect({1.0f, 1.0f}, {63.0f, 63.0f}, 24.0f);
  ImagePainter canvas = DesignCanvas(art);
  canvas.Fill(outer.Subtract(outer.Grow(-2.0f)), Paint::Solid(Color::FromRgb(0x14173A).WithAlpha(0.9f)));
  canvas.Fill(outer.Grow(-2.0f).Subtract(outer.Grow(-6.0f)), Paint::Solid(Color::White()));
  return art;
}

SpriteArt InterfaceArt::Background() {
  SpriteArt art = NewSprite("background", 32, 128, 0, kSoftScale);
  ImagePainter canvas = DesignCanvas(art);
  canvas.Fill(
      Shape::RoundRect({-1.0f, -1.0f}, {33.0f, 129.0f}, 0.0f),
      Paint::Vertical(
          {{0.0f, Color::FromRgb(0x2B3070)}, {64.0f, Color::FromRgb(0x1F2256)}, {128.0f, Color::FromRgb(0x15173E)}}));
  // Faint glows; stretched with the image they become soft ovals of light.
  const auto glow = [&canvas](Vector2 centre, float radius, float alpha) {
    canvas.Fill(Shape::Circle(centre, radius), Paint::Radial(centre, {{0.0f, Color::White().WithAlpha(alpha)},
                                                                      {radius, Color::White().WithAlpha(0.0f)}}));
  };
  glow({6.0f, 20.0f}, 11.0f, 0.07f);
  glow({25.0f, 55.0f}, 8.0f, 0.05f);
  glow({10.0f, 95.0f}, 13.0f, 0.04f);
  glow({28.0f, 116.0f}, 6.0f, 0.05f);
  return art;
}

SpriteArt InterfaceArt::BoardBack() {
  SpriteArt art = NewSprite("board_back", 64, 64, 22);
  ImagePainter canvas = DesignCanvas(art);
  const Shape well = Shape::RoundRect({2.0f, 2.0f}, {62.0f, 62.0f}, 18.0f);
  canvas.Fill(well, Paint::Solid(Color::FromRgb(0x14173A)));
  // Sunken: a shadow falls in from the top rim and light catches the bottom rim.
  CoverageMask inner = canvas.Mask(well.Translate({0.0f, 3.0f}));
  inner.Invert();
  inner.Blur(2.0f * canvas.Scale());
  inner.Multiply(canvas.Mask(well));
  canvas.Fill(inner, Paint::Solid(Color(0.0f, 0.0f, 0.05f, 0.6f)));
  canvas.Fill(well.Subtract(well.Translate({0.0f, -1.5f})), Paint::Solid(Color::White().WithAlpha(0.10f)));
  return art;
}

SpriteArt InterfaceArt::ChartBar() {
  SpriteArt art = NewSprite("chart_bar", 24, 24, 10);
  DesignCanvas(art).Fill(Shape::RoundRect({1.0f, 1.0f}, {23.0f, 23.0f}, 9.0f), Paint::Solid(Color::White()));
  return art;
}

SpriteArt InterfaceArt::ChartDot() {
  SpriteArt art = NewSprite("chart_dot", 24, 24, 0);
  DesignCanvas(art).Fill(Shape::Circle({12.0f, 12.0f}, 11.0f), Paint::Solid(Color::White()));
  return art;
}

}  // namespace app::art
