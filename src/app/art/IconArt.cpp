/*
 * Draws each icon as one white silhouette on its own image. A method combines simple shapes in
 * design coordinates, where y grows downwards, and hands the result to IconOf, which scales and
 * fills it. Parts that join are made to overlap, so that the union shows no seam. Grow rounds
 * corners and enlarges a shape at once, so sizes given before it come out larger.
 */
#include "app/art/IconArt.h"

#include <cmath>
#include <numbers>
#include <string>

#include "app/art/ImagePainter.h"

namespace app::art {
namespace {

using engine::Vector2;

constexpr float kStroke = 13.0f;
// An icon shown outside a canvas is 100 design units per world unit.
constexpr float kPixelsPerUnit = 100.0f * IconArt::kScale;
// IconOf sizes the image by kPixels but draws with kScale; if the two drifted apart, icons would
// be cropped or leave an empty margin.
static_assert(IconArt::kPixels == static_cast<int>(IconArt::kDesignSize * IconArt::kScale));

SpriteArt IconOf(const std::string& name, const Shape& shape) {
  SpriteArt art{name, engine::Image(IconArt::kPixels, IconArt::kPixels), kPixelsPerUnit, 0, {}};
  ImagePainter(art.image, IconArt::kScale).Fill(shape, Paint::Solid(engine::Color::White()));
  return art;
}

// With y pointing down, angles run clockwise: 0 is right, 90 is down and -90 is up.
Vector2 OnCircle(Vector2 centre, float radius, float degrees) {
  const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
  return centre + Vector2(std::cos(radians), std::sin(radians)) * radius;
}

// A rounded arrowhead whose tip lies ahead of base along direction (degrees).
Shape ArrowHead(Vector2 base, float direction, float length, float halfWidth) {
  const Vector2 tip = OnCircle(base, length, direction);
  const Vector2 left = OnCircle(base, halfWidth, direction - 90.0f);
  const Vector2 right = OnCircle(base, halfWidth, direction + 90.0f);
  return Shape::Polygon({tip, left, right}).Grow(2.0f);
}

// Box and cone overlap from x = 38 to 42. The growth of 3 takes the cone's mouth from 62 to 65,
// which the waves and the cross have to clear.
Shape Speaker() {
  const Shape box = Shape::RoundRect({22.0f, 50.0f}, {42.0f, 78.0f}, 2.0f);
  const Shape cone = Shape::Polygon({{38.0f, 50.0f}, {62.0f, 30.0f}, {62.0f, 98.0f}, {38.0f, 78.0f}});
  return box.Union(cone).Grow(3.0f);
}

}  // namespace

SpriteArt IconArt::Pause() {
  const Shape left = Shape::RoundRect({36.0f, 28.0f}, {56.0f, 100.0f}, 7.0f);
  const Shape right = Shape::RoundRect({72.0f, 28.0f}, {92.0f, 100.0f}, 7.0f);
  return IconOf("icon_pause", left.Union(right));
}

// The corners average x = 63.3, so the centre of mass sits near 64 although the outline runs from
// about 38 to 106.
SpriteArt IconArt::Play() {
  // Shrunk by the rounding first, so the rounded triangle keeps its size; set a little
  // right of centre, where a triangle looks centred.
  return IconOf("icon_play", Shape::Polygon({{46.0f, 34.0f}, {98.0f, 64.0f}, {46.0f, 94.0f}}).Grow(8.0f));
}

SpriteArt IconArt::Restart() {
  const Vector2 centre{64.0f, 66.0f};
  constexpr float kRadius = 34.0f;
  constexpr float kStart = -50.0f;
  constexpr float kSweep = 285.0f;
  // The arc ends at 235 degrees, upper left, and leaves a gap of 75 degrees across the top. The
  // head, turned to 325 degrees, points into that gap.
  const Shape arc = Shape::Arc(centre, kRadius, kStroke, kStart, kSweep);
  // The head points along the arc's clockwise course at its end.
  const Shape head = ArrowHead(OnCircle(centre, kRadius, kStart + kSweep), kStart + kSweep + 90.0f, 20.0f, 17.0f);
  return IconOf("icon_restart", arc.Union(head));
}

SpriteArt IconArt::SoundOn() {
  // Both waves share a centre near the cone's mouth. With strokes of 10 they cover radii 19 to 29
  // and 37 to 47, leaving 8 between them.
  const Vector2 centre{60.0f, 64.0f};
  const Shape near = Shape::Arc(centre, 24.0f, 10.0f, -48.0f, 96.0f);
  const Shape far = Shape::Arc(centre, 42.0f, 10.0f, -50.0f, 100.0f);
  return IconOf("icon_sound_on", Speaker().Union(near).Union(far));
}

SpriteArt IconArt::SoundOff() {
  const Shape cross = Shape::Capsule({80.0f, 50.0f}, {106.0f, 78.0f}, 6.0f)
                          .Union(Shape::Capsule({80.0f, 78.0f}, {106.0f, 50.0f}, 6.0f));
  return IconOf("icon_sound_off", Speaker().Union(cross));
}

SpriteArt IconArt::Undo() {
  // A hook: a bar running right from the arrowhead, turning down and back left.
  const float half = kStroke * 0.5f;
  const Shape bar = Shape::Capsule({44.0f, 46.0f}, {72.0f, 46.0f}, half);
  // Centre (72, 70) and radius 24 put the half circle's ends at y = 46 and y = 94, the centre
  // lines of bar and back. The capsules take half the stroke as their radius to match the arc's
  // full width.
  const Shape bend = Shape::Arc({72.0f, 70.0f}, 24.0f, kStroke, -90.0f, 180.0f);
  const Shape back = Shape::Capsule({72.0f, 94.0f}, {54.0f, 94.0f}, half);
  const Shape head = ArrowHead({46.0f, 46.0f}, 180.0f, 22.0f, 19.0f);
  return IconOf("icon_undo", bar.Union(bend).Union(back).Union(head));
}

SpriteArt IconArt::Break() {
  const Vector2 pivot{64.0f, 64.0f};
  const Shape head = Shape::RoundRect({30.0f, 18.0f}, {98.0f, 48.0f}, 7.0f);
  const Shape neck = Shape::RoundRect({54.0f, 44.0f}, {74.0f, 56.0f}, 2.0f);
  const Shape handle = Shape::Capsule({64.0f, 54.0f}, {64.0f, 108.0f}, 8.0f);
  // Rotation comes before the move, so the pivot refers to the upright hammer. The sparks are
  // added afterwards and are given in final coordinates.
  const Shape hammer = head.Union(neck).Union(handle).Rotate(-38.0f, pivot).Translate({6.0f, 0.0f});
  // Sparks where the hammer strikes.
  const Shape sparks = Shape::Capsule({14.0f, 40.0f}, {22.0f, 46.0f}, 3.5f)
                           .Union(Shape::Capsule({10.0f, 60.0f}, {20.0f, 60.0f}, 3.5f))
                           .Union(Shape::Capsule({18.0f, 24.0f}, {24.0f, 32.0f}, 3.5f));
  return IconOf("icon_break", hammer.Union(sparks));
}

SpriteArt IconArt::Star() {
  // Both radii shrink ahead of Grow so that the tips end at 50 again. The centre lies at y = 68
  // because a star standing on two points reaches 50 up but only about 41 down.
  constexpr float kRound = 5.0f;
  return IconOf("icon_star",
                Shape::Star({64.0f, 68.0f}, 50.0f - kRound, 24.0f - kRound * 0.5f, 5, -90.0f).Grow(kRound));
}

SpriteArt IconArt::Rate() {
  // A square turned on its corner with two circles on its upper sides; the circles meet
  // the sides tangentially, so the outline is smooth. Everything is shrunk by the
  // rounding and grown back, which softens the tip.
  constexpr float kRound = 4.0f;
  const Vector2 centre{64.0f, 70.0f};
  // Growing by 4 moves the sloping sides out by 4, which is 4 times the root of 2 along an axis,
  // so that much comes off first.
  constexpr float kHalfDiagonal = 36.0f - kRound * 1.4142f;
  const Shape diamond = Shape::Polygon({{centre.x, centre.y - kHalfDiagonal},
                                        {centre.x + kHalfDiagonal, centre.y},
                                        {centre.x, centre.y + kHalfDiagonal},
                                        {centre.x - kHalfDiagonal, centre.y}});
  // Half the length of a side. Each circle is centred on the middle of an upper side, so that side
  // is its diameter.
  const float lobe = kHalfDiagonal * 0.7071f;
  const Shape left = Shape::Circle({centre.x - kHalfDiagonal * 0.5f, centre.y - kHalfDiagonal * 0.5f}, lobe);
  const Shape right = Shape::Circle({centre.x + kHalfDiagonal * 0.5f, centre.y - kHalfDiagonal * 0.5f}, lobe);
  return IconOf("icon_rate", diamond.Union(left).Union(right).Grow(kRound));
}

SpriteArt IconArt::Share() {
  const Vector2 top{88.0f, 34.0f};
  const Vector2 bottom{88.0f, 94.0f};
  const Vector2 middle{38.0f, 64.0f};
  const Shape nodes = Shape::Circle(top, 15.0f).Union(Shape::Circle(bottom, 15.0f)).Union(Shape::Circle(middle, 15.0f));
  const Shape links = Shape::Capsule(middle, top, 5.0f).Union(Shape::Capsule(middle, bottom, 5.0f));
  return IconOf("icon_share", nodes.Union(links));
}

SpriteArt IconArt::LeaderBoard() {
  const Shape rim = Shape::RoundRect({34.0f, 20.0f}, {94.0f, 50.0f}, 4.0f);
  // The circle is cut at its centre line, leaving a half disc as wide as the rim, 34 to 94. It
  // bottoms out at 78, past the stem's top at 74.
  const Shape bowl =
      Shape::Circle({64.0f, 48.0f}, 30.0f).Intersect(Shape::RoundRect({0.0f, 48.0f}, {128.0f, 128.0f}, 0.0f));
  const Shape handles = Shape::Arc({36.0f, 42.0f}, 14.0f, 8.0f, 90.0f, 180.0f)
                            .Union(Shape::Arc({92.0f, 42.0f}, 14.0f, 8.0f, -90.0f, 180.0f));
  const Shape stem = Shape::RoundRect({57.0f, 74.0f}, {71.0f, 96.0f}, 2.0f);
  const Shape base = Shape::RoundRect({38.0f, 94.0f}, {90.0f, 108.0f}, 5.0f);
  return IconOf("icon_leaderboard", rim.Union(bowl).Union(handles).Union(stem).Union(base));
}

SpriteArt IconArt::Close() {
  const float half = kStroke * 0.5f + 1.0f;
  return IconOf(
      "icon_close",
      Shape::Capsule({36.0f, 36.0f}, {92.0f, 92.0f}, half).Union(Shape::Capsule({36.0f, 92.0f}, {92.0f, 36.0f}, half)));
}

SpriteArt IconArt::Video() {
  // A rounded screen with a play mark cut out of it, on a small stand.
  const Shape screen = Shape::RoundRect({22.0f, 30.0f}, {106.0f, 88.0f}, 12.0f);
  const Shape mark = Shape::Polygon({{56.0f, 45.0f}, {80.0f, 59.0f}, {56.0f, 73.0f}}).Grow(3.0f);
  const Shape stand = Shape::Capsule({46.0f, 102.0f}, {82.0f, 102.0f}, 5.0f)
                          .Union(Shape::RoundRect({58.0f, 86.0f}, {70.0f, 102.0f}, 1.0f));
  return IconOf("icon_video", screen.Subtract(mark).Union(stand));
}

SpriteArt IconArt::Crown() {
  constexpr float kRound = 3.0f;
  const Shape body = Shape::Polygon({{24.0f, 46.0f},
                                     {44.0f, 66.0f},
                                     {64.0f, 34.0f},
                                     {84.0f, 66.0f},
                                     {104.0f, 46.0f},
                                     {96.0f, 90.0f},
                                     {32.0f, 90.0f}})
                         .Grow(kRound);
  // Each jewel sits 6 above a peak; with radius 7 it overlaps the peak and stays attached.
  const Shape jewels = Shape::Circle({24.0f, 40.0f}, 7.0f)
                           .Union(Shape::Circle({64.0f, 28.0f}, 7.0f))
                           .Union(Shape::Circle({104.0f, 40.0f}, 7.0f));
  // The grown body ends at y = 93, so a slit of 3 separates it from the band.
  const Shape band = Shape::RoundRect({30.0f, 96.0f}, {98.0f, 106.0f}, 4.0f);
  return IconOf("icon_crown", body.Union(jewels).Union(band));
}

SpriteArt IconArt::Settings() {
  const Vector2 centre{64.0f, 64.0f};
  constexpr int kTeeth = 8;
  constexpr float kToothHalfWidth = 9.0f;
  // The wheel, eight square-ended teeth round it, and a hole as wide as the icons' strokes
  // leave room for.
  Shape gear = Shape::Circle(centre, 34.0f);
  for (int i = 0; i < kTeeth; ++i) {
    // The upright tooth reaches down to y = 40 while the wheel begins at 30, so they overlap. Each
    // copy turns this same tooth by i times 45 degrees, so no rounding builds up.
    const Shape tooth =
        Shape::RoundRect({centre.x - kToothHalfWidth, 14.0f}, {centre.x + kToothHalfWidth, 40.0f}, 3.0f);
    gear = gear.Union(tooth.Rotate(360.0f / kTeeth * static_cast<float>(i), centre));
  }
  return IconOf("icon_settings", gear.Subtract(Shape::Circle(centre, 15.0f)));
}

SpriteArt IconArt::Chart() {
  // The bars stand on y = 98 and rise in equal steps of 22. The base's upper edge is at 108 - 5.2
  // = 102.8, which leaves a gap below them.
  const Shape bars = Shape::RoundRect({26.0f, 70.0f}, {46.0f, 98.0f}, 4.0f)
                         .Union(Shape::RoundRect({54.0f, 48.0f}, {74.0f, 98.0f}, 4.0f))
                         .Union(Shape::RoundRect({82.0f, 26.0f}, {102.0f, 98.0f}, 4.0f));
  const Shape base = Shape::Capsule({20.0f, 108.0f}, {108.0f, 108.0f}, kStroke * 0.4f);
  return IconOf("icon_chart", bars.Union(base));
}

}  // namespace app::art
