/*
 * Converts colours between sRGB, linear light, OKLab and CIE L*a*b*, and builds the contrast,
 * difference, deficiency and shading functions on those conversions. Simulate and ShiftLightness
 * follow one path: Linear, arithmetic on three floats, then FromLinear with the original alpha,
 * because Linear drops it. Colour differences go through ToLab instead and give a single number.
 */
#include "app/art/ColorSpace.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace app::art {
namespace {

using Matrix = std::array<std::array<float, 3>, 3>;

// In all three matrices each row sums to 1, apart from rounding, so greys pass through unchanged.
constexpr Matrix kProtanopia{
    {{0.152286f, 1.052583f, -0.204868f}, {0.114503f, 0.786281f, 0.099216f}, {-0.003882f, -0.048116f, 1.051998f}}};
constexpr Matrix kDeuteranopia{
    {{0.367322f, 0.860646f, -0.227968f}, {0.280085f, 0.672501f, 0.047413f}, {-0.011820f, 0.042940f, 0.968881f}}};
constexpr Matrix kTritanopia{
    {{1.255528f, -0.076749f, -0.178779f}, {-0.078411f, 0.930809f, 0.147602f}, {0.004733f, 0.691367f, 0.303900f}}};

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

std::array<float, 3> Linear(const engine::Color& c) {
  return {ColorSpace::SrgbToLinear(c.r), ColorSpace::SrgbToLinear(c.g), ColorSpace::SrgbToLinear(c.b)};
}

engine::Color FromLinear(const std::array<float, 3>& lin, float alpha) {
  return {ColorSpace::LinearToSrgb(lin[0]), ColorSpace::LinearToSrgb(lin[1]), ColorSpace::LinearToSrgb(lin[2]), alpha};
}

std::array<float, 3> LinearToOklab(const std::array<float, 3>& c) {
  const float l = std::cbrt(0.4122214708f * c[0] + 0.5363325363f * c[1] + 0.0514459929f * c[2]);
  const float m = std::cbrt(0.2119034982f * c[0] + 0.6806995451f * c[1] + 0.1073969566f * c[2]);
  const float s = std::cbrt(0.0883024619f * c[0] + 0.2817188376f * c[1] + 0.6299787005f * c[2]);
  return {0.2104542553f * l + 0.7936177850f * m - 0.0040720468f * s,
          1.9779984951f * l - 2.4285922050f * m + 0.4505937099f * s,
          0.0259040371f * l + 0.7827717662f * m - 0.8086757660f * s};
}

// Cubing undoes the cube roots of LinearToOklab. The result is not clamped, so a channel may fall
// outside 0 to 1; InGamut tests for that.
std::array<float, 3> OklabToLinear(const std::array<float, 3>& lab) {
  const float l = lab[0] + 0.3963377774f * lab[1] + 0.2158037573f * lab[2];
  const float m = lab[0] - 0.1055613458f * lab[1] - 0.0638541728f * lab[2];
  const float s = lab[0] - 0.0894841775f * lab[1] - 1.2914855480f * lab[2];
  const float l3 = l * l * l;
  const float m3 = m * m * m;
  const float s3 = s * s * s;
  return {4.0767416621f * l3 - 3.3077115913f * m3 + 0.2309699292f * s3,
          -1.2684380046f * l3 + 2.6097574011f * m3 - 0.3413193965f * s3,
          -0.0041960863f * l3 - 0.7034186147f * m3 + 1.7076147010f * s3};
}

bool InGamut(const std::array<float, 3>& lin) {
  // Allows for rounding error, which could otherwise make ShiftLightness strip chroma from a
  // colour right on the edge of the gamut.
  constexpr float kSlack = 1e-4f;
  return std::all_of(lin.begin(), lin.end(), [](float v) { return v >= -kSlack && v <= 1.0f + kSlack; });
}

float LabF(float t) {
  constexpr float kEpsilon = 216.0f / 24389.0f;
  constexpr float kKappa = 24389.0f / 27.0f;
  // The two branches meet at kEpsilon: the cube root of 216/24389 is 6/29, and (8 + 16) / 116 is
  // the same value.
  return t > kEpsilon ? std::cbrt(t) : (kKappa * t + 16.0f) / 116.0f;
}

}  // namespace

float ColorSpace::SrgbToLinear(float channel) {
  const float c = Clamp01(channel);
  return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

float ColorSpace::LinearToSrgb(float channel) {
  const float c = Clamp01(channel);
  return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}

float ColorSpace::RelativeLuminance(const engine::Color& color) {
  const auto lin = Linear(color);
  return 0.2126f * lin[0] + 0.7152f * lin[1] + 0.0722f * lin[2];
}

float ColorSpace::ContrastRatio(const engine::Color& a, const engine::Color& b) {
  const float la = RelativeLuminance(a);
  const float lb = RelativeLuminance(b);
  // Putting the lighter colour on top makes the order of arguments irrelevant. White and black
  // give 1.05 / 0.05 = 21.
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

engine::Vector3 ColorSpace::ToLab(const engine::Color& color) {
  const auto lin = Linear(color);
  const float x = 0.4124564f * lin[0] + 0.3575761f * lin[1] + 0.1804375f * lin[2];
  const float y = 0.2126729f * lin[0] + 0.7151522f * lin[1] + 0.0721750f * lin[2];
  const float z = 0.0193339f * lin[0] + 0.1191920f * lin[1] + 0.9503041f * lin[2];
  // X and Z are divided by the white point's values; Y needs no division, since white has Y = 1.
  const float fx = LabF(x / 0.95047f);
  const float fy = LabF(y);
  const float fz = LabF(z / 1.08883f);
  return {116.0f * fy - 16.0f, 500.0f * (fx - fy), 200.0f * (fy - fz)};
}

float ColorSpace::DeltaE(const engine::Color& a, const engine::Color& b) { return (ToLab(a) - ToLab(b)).Length(); }

float ColorSpace::DeltaE2000(const engine::Color& a, const engine::Color& b) { return DeltaE2000(ToLab(a), ToLab(b)); }

// Sharma, Wu and Dalal, "The CIEDE2000 color-difference formula: implementation notes"
// (2005), in double precision: the hue terms turn on small differences of angles.
float ColorSpace::DeltaE2000(const engine::Vector3& labA, const engine::Vector3& labB) {
  constexpr double kPi = 3.14159265358979323846;
  constexpr double kDegrees = 180.0 / kPi;
  const double l1 = labA.x, a1 = labA.y, b1 = labA.z;
  const double l2 = labB.x, a2 = labB.y, b2 = labB.z;
  const double meanChroma = (std::hypot(a1, b1) + std::hypot(a2, b2)) / 2.0;
  const double c7 = std::pow(meanChroma, 7.0);
  // g is 0.5 for greys and falls towards 0 for vivid colours, so a* is stretched by up to half
  // where chroma is low.
  const double g = 0.5 * (1.0 - std::sqrt(c7 / (c7 + std::pow(25.0, 7.0))));
  const double a1p = a1 * (1.0 + g);
  const double a2p = a2 * (1.0 + g);
  const double c1p = std::hypot(a1p, b1);
  const double c2p = std::hypot(a2p, b2);
  // Hue angles in degrees, 0 to 360; a grey has hue 0 by convention.
  const auto hue = [&](double b, double ap) {
    if (b == 0.0 && ap == 0.0) return 0.0;
    const double h = std::atan2(b, ap) * kDegrees;
    return h < 0.0 ? h + 360.0 : h;
  };
  const double h1p = hue(b1, a1p);
  const double h2p = hue(b2, a2p);

  const double dl = l2 - l1;
  const double dc = c2p - c1p;
  double dh = 0.0;
  if (c1p * c2p != 0.0) {
    dh = h2p - h1p;
    // Takes the short way round the circle: from 350 to 10 degrees the raw difference is -340,
    // which becomes 20.
    if (dh > 180.0) dh -= 360.0;
    if (dh < -180.0) dh += 360.0;
  }
  const double dH = 2.0 * std::sqrt(c1p * c2p) * std::sin(dh / 2.0 / kDegrees);

  const double lMean = (l1 + l2) / 2.0;
  const double cMean = (c1p + c2p) / 2.0;
  double hMean = h1p + h2p;
  // With a grey on either side the sum stays undivided: the grey's hue is 0, so the sum is already
  // the other colour's hue. Otherwise the mean has to lie on the shorter arc: 350 and 10 sum to
  // 360, which gives 0, not 180.
  if (c1p * c2p != 0.0) {
    if (std::fabs(h1p - h2p) <= 180.0)
      hMean /= 2.0;
    else
      hMean = hMean < 360.0 ? (hMean + 360.0) / 2.0 : (hMean - 360.0) / 2.0;
  }
  const double t = 1.0 - 0.17 * std::cos((hMean - 30.0) / kDegrees) + 0.24 * std::cos(2.0 * hMean / kDegrees) +
                   0.32 * std::cos((3.0 * hMean + 6.0) / kDegrees) - 0.20 * std::cos((4.0 * hMean - 63.0) / kDegrees);
  const double dTheta = 30.0 * std::exp(-std::pow((hMean - 275.0) / 25.0, 2.0));
  const double cMean7 = std::pow(cMean, 7.0);
  const double rc = 2.0 * std::sqrt(cMean7 / (cMean7 + std::pow(25.0, 7.0)));
  const double lOff = (lMean - 50.0) * (lMean - 50.0);
  // sl is 1 at a mean lightness of 50 and grows to about 1.75 at 0 or 100, so the same step counts
  // for less near black and white.
  const double sl = 1.0 + 0.015 * lOff / std::sqrt(20.0 + lOff);
  const double sc = 1.0 + 0.045 * cMean;
  const double sh = 1.0 + 0.015 * cMean * t;
  // Couples chroma and hue around blue: dTheta peaks at 30 degrees when hMean is 275 and fades
  // quickly to either side.
  const double rt = -std::sin(2.0 * dTheta / kDegrees) * rc;
  const double termL = dl / sl;
  const double termC = dc / sc;
  const double termH = dH / sh;
  return static_cast<float>(std::sqrt(termL * termL + termC * termC + termH * termH + rt * termC * termH));
}

engine::Color ColorSpace::Simulate(const engine::Color& color, Deficiency deficiency) {
  const Matrix& m = deficiency == Deficiency::Protanopia     ? kProtanopia
                    : deficiency == Deficiency::Deuteranopia ? kDeuteranopia
                                                             : kTritanopia;
  const auto lin = Linear(color);
  std::array<float, 3> out{};
  for (std::size_t row = 0; row < 3; ++row) {
    // The matrices hold negative entries and entries above 1, so a sum can leave the range: pure
    // green gives 1.05 red for protanopia before the clamp.
    out[row] = Clamp01(m[row][0] * lin[0] + m[row][1] * lin[1] + m[row][2] * lin[2]);
  }
  return FromLinear(out, color.a);
}

engine::Color ColorSpace::ShiftLightness(const engine::Color& color, float delta) {
  auto lab = LinearToOklab(Linear(color));
  lab[0] = Clamp01(lab[0] + delta);
  // Darkening or lightening can leave the sRGB gamut; giving up chroma instead of
  // clipping channels keeps the hue from drifting.
  auto lin = OklabToLinear(lab);
  // Both chroma axes shrink by the same factor, so their ratio, and with it the hue, holds. After
  // 24 steps about 8 percent of the chroma is left (0.9 to the 24th); whatever still exceeds the
  // range is clipped in LinearToSrgb.
  for (int step = 0; step < 24 && !InGamut(lin); ++step) {
    lab[1] *= 0.9f;
    lab[2] *= 0.9f;
    lin = OklabToLinear(lab);
  }
  return FromLinear(lin, color.a);
}

// Works on the stored sRGB values, not in linear light. t is not clamped, so values outside 0 to 1
// extrapolate.
engine::Color ColorSpace::Mix(const engine::Color& a, const engine::Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace app::art
