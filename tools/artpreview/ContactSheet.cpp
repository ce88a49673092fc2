/*
 * Builds one tall picture from named sprites by scaling them in software and drawing them section
 * by section onto a canvas. Compose runs the sections from top to bottom; each takes its top edge
 * and returns its bottom edge, which places the next one. Sections look sprites up by name and
 * draw them through Place, which goes through Resample, while text goes through RenderText. The
 * number font is shared state: Number and Label set its size before each use, and the caption font
 * keeps the size it was opened with. Within a section the order of calls is the paint order, so
 * later pieces cover earlier ones.
 */
#include "ContactSheet.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <utility>

#include "app/art/ColorSpace.h"
#include "app/art/TileArt.h"
#include "app/art/TilePalette.h"

namespace artpreview {
namespace {

using app::art::ColorSpace;
using app::art::ImagePainter;
using app::art::SpriteArt;
using app::art::TileArt;
using app::art::TilePalette;
using engine::Color;
using engine::Image;

// Sections place their pieces at fixed offsets from the left margin, so a narrower sheet would cut
// off the longest rows.
constexpr int kSheetWidth = 1800;
constexpr int kMargin = 60;
constexpr int kSectionGap = 56;
const Color kCaption = Color::FromRgb(0xC9CCF2);

// Premultiplied colour in floats, so that resampling never bleeds the colour of fully
// transparent pixels into an edge.
struct Texel {
  float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
};

// One source pixel's share in a destination pixel. The shares for one destination pixel add up to
// 1, apart from rounding.
struct Weight {
  int index;
  float weight;
};

// For each destination pixel along one axis, the source pixels and their weights: an
// area average when shrinking (every source pixel counts once), a linear blend when
// growing. The source span runs from begin to end (in source pixels).
std::vector<std::vector<Weight>> AxisWeights(float begin, float end, int sourceLength, int length) {
  std::vector<std::vector<Weight>> all(static_cast<std::size_t>(std::max(length, 0)));
  // Source pixels per destination pixel: 1 or more means shrinking, less means growing. Resample
  // rejects a length of zero before it gets here.
  const float step = (end - begin) / static_cast<float>(length);
  for (int i = 0; i < length; ++i) {
    auto& weights = all[static_cast<std::size_t>(i)];
    if (step >= 1.0f) {
      // Three source pixels shrunk to two give a step of 1.5. The first result covers 0 to 1.5, so
      // pixel 0 weighs 1 / 1.5 = 0.67 and pixel 1 weighs 0.5 / 1.5 = 0.33. The second covers 1.5
      // to 3 and takes the other half of pixel 1.
      const float from = begin + step * static_cast<float>(i);
      const float to = from + step;
      for (int s = static_cast<int>(std::floor(from)); s < static_cast<int>(std::ceil(to)); ++s) {
        const float overlap = std::min(to, s + 1.0f) - std::max(from, static_cast<float>(s));
        if (overlap > 0.0f) weights.push_back({std::clamp(s, 0, sourceLength - 1), overlap / step});
      }
    } else {
      // Pixel values sit at pixel centres, hence both halves. Two source pixels grown to four give
      // a step of 0.5: result 1 has its centre at 0.25, so it takes 0.75 of pixel 0 and 0.25 of
      // pixel 1. Result 0 has its centre at -0.25, and clamping sends both of its weights to pixel
      // 0.
      const float centre = begin + step * (static_cast<float>(i) + 0.5f) - 0.5f;
      const int low = static_cast<int>(std::floor(centre));
      const float t = centre - static_cast<float>(low);
      weights.push_back({std::clamp(low, 0, sourceLength - 1), 1.0f - t});
      // The clamp is against the whole image, not the span, so the edge of a stretched slice can
      // blend with the pixel just outside it.
      weights.push_back({std::clamp(low + 1, 0, sourceLength - 1), t});
    }
  }
  return all;
}

// The region [x0, x1) x [y0, y1) of source scaled to w x h.
Image Resample(const Image& source, float x0, float y0, float x1, float y1, int w, int h) {
  if (w <= 0 || h <= 0 || source.Empty()) return Image();
  const auto across = AxisWeights(x0, x1, source.width, w);
  const auto down = AxisWeights(y0, y1, source.height, h);
  // One line for each source row, already at the target width. The second pass mixes these lines.
  std::vector<Texel> rows(static_cast<std::size_t>(w) * source.height);
  for (int sy = 0; sy < source.height; ++sy) {
    for (int x = 0; x < w; ++x) {
      Texel sum;
      for (const Weight& wt : across[static_cast<std::size_t>(x)]) {
        const Color c = ColorSpace::FromArgb(source.At(wt.index, sy));
        // Weighting colour by alpha makes the sums premultiplied. Half opaque red and half
        // transparent blue add up to r 0.5, b 0 and a 0.5, and dividing by alpha at the end gives
        // pure red at half opacity.
        const float a = c.a * wt.weight;
        sum = {sum.r + c.r * a, sum.g + c.g * a, sum.b + c.b * a, sum.a + a};
      }
      rows[static_cast<std::size_t>(sy) * w + x] = sum;
    }
  }
  Image out(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      Texel sum;
      for (const Weight& wt : down[static_cast<std::size_t>(y)]) {
        const Texel& t = rows[static_cast<std::size_t>(wt.index) * w + x];
        sum = {sum.r + t.r * wt.weight, sum.g + t.g * wt.weight, sum.b + t.b * wt.weight, sum.a + t.a * wt.weight};
      }
      // Undoes the premultiplication. The threshold prevents a division by zero; pixels below it
      // keep the value the new image gave them.
      if (sum.a > 1e-5f) out.At(x, y) = ColorSpace::ToArgb({sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a});
    }
  }
  return out;
}

// A copy in which every pixel is seen through a colour-vision deficiency.
Image Simulated(const Image& image, ColorSpace::Deficiency deficiency) {
  Image out = image;
  for (std::uint32_t& pixel : out.pixels) {
    // Fully transparent pixels show no colour, so they are left as they are.
    if (pixel >> 24 != 0) pixel = ColorSpace::ToArgb(ColorSpace::Simulate(ColorSpace::FromArgb(pixel), deficiency));
  }
  return out;
}

// Text as an image: the glyphs' coverage in the given colour.
Image RenderText(TTF_Font* font, const std::string& text, const Color& color) {
  // The text is drawn in white only to get its shape. The wanted colour is applied below, pixel by
  // pixel.
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
  // A failed render gives an empty image, so the sheet goes on without that piece of text.
  if (rendered == nullptr) return Image();
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
  // The converted surface is a separate copy, so the first one is freed before the result is
  // checked and does not leak on the early return.
  SDL_FreeSurface(rendered);
  if (argb == nullptr) return Image();
  Image out(argb->w, argb->h);
  SDL_LockSurface(argb);
  for (int y = 0; y < argb->h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) +
                                                             static_cast<std::ptrdiff_t>(y) * argb->pitch);
    for (int x = 0; x < argb->w; ++x) {
      // The top byte is alpha, which holds the smoothed glyph edge: 255 is fully inside and 128
      // gives about 0.5. It multiplies the colour's own alpha, so translucent text stays
      // translucent.
      const float coverage = static_cast<float>(row[x] >> 24) / 255.0f;
      out.At(x, y) = ColorSpace::ToArgb(color.WithAlpha(color.a * coverage));
    }
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  return out;
}

// A small board put together the way the game does it; rows from the bottom. It holds
// vertical and horizontal pairs, an L-shaped group, a 2 x 2 block, two-digit numbers
// and the board's highest number (which carries the star).
constexpr int kBoardSize = 6;
// The first line here is the bottom row on the sheet. The 8s in rows 3 and 4, columns 2 and 3,
// form the block, with one more 8 below it, and the single 14 in the top right corner is the
// highest number.
constexpr std::array<std::array<int, kBoardSize>, kBoardSize> kBoard{{
    {1, 1, 2, 5, 5, 3},
    {4, 1, 2, 6, 3, 3},
    {4, 7, 8, 6, 9, 2},
    {10, 7, 8, 8, 9, 11},
    {12, 12, 8, 8, 1, 11},
    {2, 3, 4, 13, 5, 14},
}};

}  // namespace

// The sprites are moved in and owned here, but the fonts are only borrowed and must stay open
// while the sheet is composed. They must be two separate handles: drawing numbers changes the size
// of the first, and captions would change size with it if both were the same.
ContactSheet::ContactSheet(std::vector<SpriteArt> sprites, TTF_Font* numberFont, TTF_Font* captionFont)
    : m_Sprites(std::move(sprites)), m_NumberFont(numberFont), m_CaptionFont(captionFont) {}

engine::Image ContactSheet::Compose() {
  // The final height is not known yet, so the sections go on a canvas taller than they need. With
  // the present sizes they end at 3092, and the margin makes 3152. A new section must keep the
  // total within 4200 or its end is lost.
  Image sheet(kSheetWidth, 4200);
  ImagePainter canvas(sheet);
  int top = kMargin;
  Caption(canvas, "numrise - every sprite, drawn by code", kMargin, top);
  top += 40;
  top = DrawFaces(canvas, top) + kSectionGap;
  top = DrawBoard(canvas, top) + kSectionGap;
  top = DrawConnectors(canvas, top) + kSectionGap;
  top = DrawInterface(canvas, top) + kSectionGap;
  top = DrawColorVision(canvas, top) + kMargin;

  // The background can only be scaled once the height is known, so it goes onto a second image of
  // the final size and the finished sections are drawn over it.
  Image cropped(kSheetWidth, top);
  ImagePainter background(cropped);
  Place(background, Sprite("background"), 0, 0, kSheetWidth, top);
  background.Draw(sheet, 0, 0);
  return cropped;
}

// Searches from the front and returns the first sprite with that name. The reference points into
// m_Sprites, so it is valid as long as this object keeps that list unchanged.
const SpriteArt& ContactSheet::Sprite(const std::string& name) const {
  const auto found =
      std::find_if(m_Sprites.begin(), m_Sprites.end(), [&name](const SpriteArt& s) { return s.name == name; });
  // A misspelt or removed name stops the sheet with that name in the message, rather than leaving
  // a gap that is easy to overlook.
  if (found == m_Sprites.end()) throw std::runtime_error("artpreview: no sprite named " + name);
  return *found;
}

// Without a border the whole image is stretched to the target. With one, the image is cut into
// nine parts: corners keep their proportions, sides stretch along one axis and the centre along
// both, so rounded ends are not distorted.
void ContactSheet::Place(ImagePainter& canvas, const SpriteArt& sprite, int x, int y, int w, int h) const {
  const Image& image = sprite.image;
  const int border = sprite.sliceBorder;
  if (border <= 0) {
    canvas.Draw(Resample(image, 0.0f, 0.0f, static_cast<float>(image.width), static_cast<float>(image.height), w, h), x,
                y);
    return;
  }
  // Corners keep their design size (the sheet is drawn one pixel per design pixel)
  // unless the target is too small for two of them.
  const float designScale = sprite.pixelsPerUnit / 100.0f;
  // With an edge of 20, a target 30 wide would have its corners overlap, so the edge drops to 15
  // and the middle column becomes 0 wide.
  const int edge = std::min({static_cast<int>(std::lround(border / designScale)), w / 2, h / 2});
  const std::array<float, 4> sourceX{0.0f, static_cast<float>(border), static_cast<float>(image.width - border),
                                     static_cast<float>(image.width)};
  const std::array<float, 4> sourceY{0.0f, static_cast<float>(border), static_cast<float>(image.height - border),
                                     static_cast<float>(image.height)};
  // The source and target cuts match by index: part i runs from entry i to entry i + 1 in both
  // lists.
  const std::array<int, 4> targetX{0, edge, w - edge, w};
  const std::array<int, 4> targetY{0, edge, h - edge, h};
  for (std::size_t row = 0; row < 3; ++row) {
    for (std::size_t col = 0; col < 3; ++col) {
      const int tw = targetX[col + 1] - targetX[col];
      const int th = targetY[row + 1] - targetY[row];
      canvas.Draw(Resample(image, sourceX[col], sourceY[row], sourceX[col + 1], sourceY[row + 1], tw, th),
                  x + targetX[col], y + targetY[row]);
    }
  }
}

// Here x and y give the top left corner of the text, unlike Label and Number, which take a centre.
void ContactSheet::Caption(ImagePainter& canvas, const std::string& text, int x, int y) const {
  canvas.Draw(RenderText(m_CaptionFont, text, kCaption), x, y);
}

// The size is the side of the face, not of the type. Like Label, this leaves the number font at a
// new size, so code that uses that font must set the size first.
void ContactSheet::Number(ImagePainter& canvas, int number, const Color& color, int centreX, int centreY,
                          int size) const {
  const std::string text = std::to_string(number);
  // The game sizes its labels to the face; two digits get a slightly smaller type.
  const int pixelSize = static_cast<int>(std::lround(size * (text.size() > 1 ? 0.46f : 0.56f)));
  TTF_SetFontSize(m_NumberFont, pixelSize);
  const Image glyphs = RenderText(m_NumberFont, text, color);
  // Digits stand on the baseline and are about 0.73 em tall.
  const int digitsMiddle = TTF_FontAscent(m_NumberFont) - static_cast<int>(std::lround(pixelSize * 0.365f));
  canvas.Draw(glyphs, centreX - glyphs.width / 2, centreY - digitsMiddle);
}

int ContactSheet::DrawFaces(ImagePainter& canvas, int top) const {
  Caption(canvas, "tile_1 ... tile_12 with the numbers the game draws on them; below, 13 to 24 wrap round", kMargin,
          top);
  top += 32;
  constexpr int kFace = 120;
  constexpr int kStep = 140;
  for (int row = 0; row < 2; ++row) {
    for (int i = 0; i < TilePalette::kCount; ++i) {
      // Both rows use the same sprites, and only the number and its ink go on: with twelve faces,
      // the first column shows 1 and then 13 on tile_1.
      const int number = row * TilePalette::kCount + i + 1;
      const int x = kMargin + i * kStep;
      const int y = top + row * (kStep + 10);
      Place(canvas, Sprite("tile_" + std::to_string(i + 1)), x, y, kFace, kFace);
      Number(canvas, number, TilePalette::TextColor(number), x + kFace / 2, y + kFace / 2, kFace);
    }
  }
  // Must use the same row height as y above, or the next section would overlap the second row.
  return top + 2 * (kStep + 10);
}

int ContactSheet::DrawBoard(ImagePainter& canvas, int top) const {
  Caption(canvas, "a board laid out as the game does it (ratio 0.9, connectors under the faces, star on the highest)",
          kMargin, top);
  top += 32;
  constexpr int kCell = 104;
  constexpr float kRatio = 0.9f;
  // 104 times 0.9 is 93.6, rounded to 94, which leaves 10 pixels between neighbouring faces for
  // the connectors to bridge.
  const int face = static_cast<int>(std::lround(kCell * kRatio));
  constexpr int kPad = 24;
  const int boardPixels = kCell * kBoardSize;
  Place(canvas, Sprite("board_back"), kMargin, top, boardPixels + 2 * kPad, boardPixels + 2 * kPad);
  const int left = kMargin + kPad;
  const int bottom = top + kPad + boardPixels;
  // Column 0 has its centre half a cell, 52 pixels, from the left edge. Fractions are allowed so
  // that connectors can sit between cells: 0.5 is the line between columns 0 and 1.
  const auto centreX = [&](float col) { return left + static_cast<int>(std::lround((col + 0.5f) * kCell)); };
  // Rows count upwards while image coordinates grow downwards, so the distance is taken off the
  // bottom edge.
  const auto centreY = [&](float row) { return bottom - static_cast<int>(std::lround((row + 0.5f) * kCell)); };
  const auto placeCentred = [&](const std::string& name, int cx, int cy) {
    Place(canvas, Sprite(name), cx - face / 2, cy - face / 2, face, face);
  };
  // LookIndex counts from 0 and the sprite names from 1. Going through it lets numbers above the
  // last face, such as 13 and 14, find a sprite.
  const auto look = [](int number) { return std::to_string(TilePalette::LookIndex(number) + 1); };
  int highest = 0;
  for (const auto& line : kBoard) highest = std::max(highest, *std::max_element(line.begin(), line.end()));

  // Connectors first: the game sorts them under the faces.
  for (int r = 0; r < kBoardSize; ++r) {
    for (int c = 0; c < kBoardSize; ++c) {
      const int n = kBoard[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
      const auto at = [&](int rr, int cc) {
        return kBoard[static_cast<std::size_t>(rr)][static_cast<std::size_t>(cc)];
      };
      // Each cell looks only up and to the right, so every pair is joined once. The range checks
      // come first because the lookup itself has none. In the bottom corner, the 1s at columns 0
      // and 1 get a horizontal piece at column 0.5, and the 1 above column 1 gets a vertical one
      // at row 0.5.
      if (r + 1 < kBoardSize && at(r + 1, c) == n) placeCentred("fill_v_" + look(n), centreX(c), centreY(r + 0.5f));
      if (c + 1 < kBoardSize && at(r, c + 1) == n) placeCentred("fill_h_" + look(n), centreX(c + 0.5f), centreY(r));
      // The four pair connectors of a 2 x 2 block leave open the 10 by 10 square where the faces'
      // corners meet. One more piece in the middle covers it. The cell at the block's lower left
      // does this, so it happens once per block.
      if (r + 1 < kBoardSize && c + 1 < kBoardSize && at(r + 1, c) == n && at(r, c + 1) == n && at(r + 1, c + 1) == n) {
        placeCentred("fill_h_" + look(n), centreX(c + 0.5f), centreY(r + 0.5f));
      }
    }
  }
  // A second full pass: drawing the faces in the first loop would let connectors of later cells
  // cover faces already drawn.
  for (int r = 0; r < kBoardSize; ++r) {
    for (int c = 0; c < kBoardSize; ++c) {
      const int n = kBoard[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
      placeCentred("tile_" + look(n), centreX(c), centreY(r));
      Number(canvas, n, TilePalette::TextColor(n), centreX(c), centreY(r), face);
      // Every cell that holds the highest number would get the star, not just the first. The
      // sprite is placed at the size of the whole face and drawn last, over the number.
      if (n >= highest) placeCentred("star", centreX(c), centreY(r));
    }
  }

  // Beside the board: one face at the size drawn, with the star, to judge its edges.
  const SpriteArt& big = Sprite("tile_6");
  const int x = kMargin + boardPixels + 2 * kPad + 60;
  Caption(canvas, "tile_6 + star at full size (" + std::to_string(big.image.width) + " px)", x, top);
  // Width and height are the image's own, so this large face is drawn without enlarging or
  // shrinking it.
  Place(canvas, big, x, top + 30, big.image.width, big.image.height);
  Number(canvas, 6, TilePalette::TextColor(6), x + big.image.width / 2, top + 30 + big.image.height / 2,
         big.image.width);
  Place(canvas, Sprite("star"), x, top + 30, big.image.width, big.image.height);
  // Counts only the board with its padding. The large face beside it must stay shorter than that,
  // or it would run into the connectors.
  return top + boardPixels + 2 * kPad;
}

int ContactSheet::DrawConnectors(ImagePainter& canvas, int top) const {
  Caption(canvas, "connectors by number: fill_v_n (vertical pairs), fill_h_n (horizontal pairs), fill_b_n (blocks)",
          kMargin, top);
  top += 32;
  constexpr int kSize = 64;
  constexpr int kStep = 84;
  const std::array<const char*, 3> prefixes{"fill_v_", "fill_h_", "fill_b_"};
  for (std::size_t row = 0; row < prefixes.size(); ++row) {
    for (int i = 0; i < TilePalette::kCount; ++i) {
      const SpriteArt& sprite = Sprite(prefixes[row] + std::to_string(i + 1));
      // Sprites as wide as a face are drawn at 64 and those of another width at 32, so the smaller
      // pieces also look smaller here.
      const int side = sprite.image.width == TileArt::kFacePixels ? kSize : kSize / 2;
      Place(canvas, sprite, kMargin + i * kStep, top + static_cast<int>(row) * kStep, side, side);
    }
  }
  return top + static_cast<int>(prefixes.size()) * kStep;
}

// Centres text the way Number does, but takes the type size directly instead of working it out
// from a face.
void ContactSheet::Label(ImagePainter& canvas, const std::string& text, int pixelSize, const Color& color, int centreX,
                         int centreY) const {
  TTF_SetFontSize(m_NumberFont, pixelSize);
  const Image glyphs = RenderText(m_NumberFont, text, color);
  // Capitals and digits are about 0.73 em tall and stand on the baseline.
  const int middle = TTF_FontAscent(m_NumberFont) - static_cast<int>(std::lround(pixelSize * 0.365f));
  canvas.Draw(glyphs, centreX - glyphs.width / 2, centreY - middle);
}

// All positions are offsets from x and top, which move on from group to group. After the 20 pixel
// drop, a panel ends 490 below its top, so a change to its height also moves everything drawn
// below the three panels.
int ContactSheet::DrawInterface(ImagePainter& canvas, int top) const {
  Caption(canvas, "interface pieces put together as the screens could use them (sliced pieces at their design size)",
          kMargin, top);
  top += 40;
  const Color darkInk = Color::FromRgb(0x4A2A00);
  const Color white = Color::White();

  // A new-target notice: ribbon title, the number made in a glow, the message, OK.
  int x = kMargin;
  constexpr int kPanelWidth = 420;
  constexpr int kPanelHeight = 470;
  // The panel starts 20 pixels lower than the ribbon, so the ribbon, drawn after it, stands out
  // over its upper edge.
  Place(canvas, Sprite("panel"), x, top + 20, kPanelWidth, kPanelHeight);
  Place(canvas, Sprite("ribbon"), x + kPanelWidth / 2 - 170, top, 340, 136);
  Label(canvas, "New goal!", 30, white, x + kPanelWidth / 2, top + 52);
  // Glow, tile and number share one centre at top + 220 (110 + 110, 165 + 55, and 220 itself).
  // Move all three together, and keep the glow first so that it stays behind the tile.
  Place(canvas, Sprite("glow"), x + kPanelWidth / 2 - 110, top + 110, 220, 220);
  Place(canvas, Sprite("tile_8"), x + kPanelWidth / 2 - 55, top + 165, 110, 110);
  Number(canvas, 8, TilePalette::TextColor(8), x + kPanelWidth / 2, top + 220, 110);
  Label(canvas, "You made 8", 22, white, x + kPanelWidth / 2, top + 345);
  Label(canvas, "Now 9 is your new goal!", 22, Color::FromRgb(0xFCC113), x + kPanelWidth / 2, top + 378);
  Place(canvas, Sprite("button"), x + 90, top + 400, kPanelWidth - 180, 88);
  Label(canvas, "OK", 30, darkInk, x + kPanelWidth / 2, top + 436);

  // The more-stars offer: the countdown ring round a star, the offer, watch or decline.
  x += kPanelWidth + 40;
  Place(canvas, Sprite("panel"), x, top + 20, kPanelWidth, kPanelHeight);
  Place(canvas, Sprite("ribbon"), x + kPanelWidth / 2 - 170, top, 340, 136);
  Label(canvas, "More stars?", 30, white, x + kPanelWidth / 2, top + 52);
  // The left edge of the ring, which is 160 wide. The glow starts 30 further left because it is 60
  // wider, and the star 35 further right because it is 70 narrower, so all three keep the same
  // centre.
  const int ringX = x + kPanelWidth / 2 - 80;
  Place(canvas, Sprite("glow"), ringX - 30, top + 90, 220, 220);
  Place(canvas, Sprite("countdown_ring"), ringX, top + 120, 160, 160);
  Place(canvas, Sprite("icon_star"), ringX + 35, top + 155, 90, 90);
  Label(canvas, "+25", 34, Color::FromRgb(0xFFD963), x + kPanelWidth / 2, top + 312);
  Place(canvas, Sprite("button"), x + 60, top + 340, kPanelWidth - 120, 88);
  Place(canvas, Sprite("icon_video"), x + 96, top + 351, 48, 48);
  Label(canvas, "Watch", 30, darkInk, x + kPanelWidth / 2 + 20, top + 376);
  Place(canvas, Sprite("button_secondary"), x + 110, top + 420, kPanelWidth - 220, 70);
  Label(canvas, "No thanks", 22, white, x + kPanelWidth / 2, top + 449);

  // The game-over screen: the badge of a new best over the highest number, restart.
  x += kPanelWidth + 40;
  // Same frame as the other two panels, with the badge drawn after the tile and the restart icon
  // after its round button.
  Place(canvas, Sprite("panel"), x, top + 20, kPanelWidth, kPanelHeight);
  Place(canvas, Sprite("ribbon"), x + kPanelWidth / 2 - 170, top, 340, 136);
  Label(canvas, "Game over", 30, white, x + kPanelWidth / 2, top + 52);
  Place(canvas, Sprite("tile_11"), x + kPanelWidth / 2 - 60, top + 130, 120, 120);
  Number(canvas, 11, TilePalette::TextColor(11), x + kPanelWidth / 2, top + 190, 120);
  Place(canvas, Sprite("badge_new_best"), x + kPanelWidth / 2 - 140, top + 262, 280, 112);
  Label(canvas, "NEW BEST", 24, white, x + kPanelWidth / 2, top + 292);
  Place(canvas, Sprite("round_button"), x + kPanelWidth / 2 - 44, top + 380, 88, 88);
  Place(canvas, Sprite("icon_restart"), x + kPanelWidth / 2 - 26, top + 392, 52, 52);
  top += kPanelHeight + 60;

  // The bar above the board: best number and stars on chips, pause, sound, skills.
  x = kMargin;
  Place(canvas, Sprite("chip"), x, top, 150, 56);
  Place(canvas, Sprite("icon_crown"), x + 10, top + 6, 44, 44);
  Label(canvas, "12", 28, white, x + 98, top + 28);
  Place(canvas, Sprite("chip"), x + 170, top, 150, 56);
  Place(canvas, Sprite("star_coin"), x + 180, top + 8, 40, 40);
  Label(canvas, "45", 28, white, x + 268, top + 28);
  // Icon names without their prefix, each with whether its button is shown pressed.
  const std::array<std::pair<const char*, bool>, 4> bar{
      {{"pause", false}, {"sound_on", false}, {"undo", true}, {"break", false}}};
  for (std::size_t i = 0; i < bar.size(); ++i) {
    const int bx = x + 360 + static_cast<int>(i) * 92;
    const bool pressed = bar[i].second;
    Place(canvas, Sprite(pressed ? "round_button_pressed" : "round_button"), bx, top - 12, 80, 80);
    // On a pressed button the icon moves down 4 pixels, to follow the pressed sprite.
    Place(canvas, Sprite(std::string("icon_") + bar[i].first), bx + 18, top + 2 + (pressed ? 4 : 0), 44, 44);
  }
  Caption(canvas, "chip + icon_crown, chip + star_coin, round buttons (undo pressed)", x, top + 80);

  // Every button state, every icon, and the raw pieces.
  x = kMargin + 760;
  const std::array<std::pair<const char*, const char*>, 5> buttons{{{"button", "button"},
                                                                    {"button_pressed", "pressed"},
                                                                    {"button_disabled", "disabled"},
                                                                    {"button_secondary", "secondary"},
                                                                    {"button_secondary_pressed", "pressed"}}};
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const int bx = x + static_cast<int>(i) * 196;
    // Decided by the sprite's name, not by the label, so a new pressed state needs that word in
    // its sprite name.
    const bool sunk = std::string(buttons[i].first).find("pressed") != std::string::npos;
    Place(canvas, Sprite(buttons[i].first), bx, top - 16, 180, 88);
    // The ink depends on the position in the list: 0 and 1 are dark, 2 is grey, and 3 and up are
    // white. Reordering the buttons means changing this line too.
    const Color ink = i == 2 ? Color::FromRgb(0x5A5C74) : (i >= 3 ? white : darkInk);
    // The label sits 8 pixels above the middle of the 88 pixel button, as on the panels, and 7
    // lower when pressed.
    Label(canvas, buttons[i].second, 22, ink, bx + 90, top + 20 + (sunk ? 7 : 0));
  }
  top += 130;
  const std::array<const char*, 14> icons{"pause", "play", "restart", "sound_on",    "sound_off", "undo",  "break",
                                          "star",  "rate", "share",   "leaderboard", "close",     "video", "crown"};
  for (std::size_t i = 0; i < icons.size(); ++i) {
    // Fourteen icons at steps of 120 end at 1692, inside the right margin.
    const int ix = kMargin + static_cast<int>(i) * 120;
    Place(canvas, Sprite(std::string("icon_") + icons[i]), ix, top, 72, 72);
    Caption(canvas, icons[i], ix, top + 80);
  }
  top += 130;
  // The pieces differ in height, but their offsets put every centre on the line top + 64, for
  // example 36 + 28 for the chip and 64 - 0 for the ring.
  Place(canvas, Sprite("countdown_ring"), kMargin, top, 128, 128);
  Place(canvas, Sprite("particle"), kMargin + 160, top + 32, 64, 64);
  Place(canvas, Sprite("glow"), kMargin + 250, top - 16, 160, 160);
  Place(canvas, Sprite("star_coin"), kMargin + 440, top + 32, 64, 64);
  Place(canvas, Sprite("overlay"), kMargin + 540, top, 128, 128);
  Place(canvas, Sprite("chip"), kMargin + 700, top + 36, 160, 56);
  Place(canvas, Sprite("board_back"), kMargin + 900, top, 200, 128);
  Caption(canvas, "countdown_ring, particle, glow, star_coin, overlay, chip, board_back", kMargin, top + 140);
  // The caption starts at 140, which leaves 30 pixels for its line.
  return top + 170;
}

int ContactSheet::DrawColorVision(ImagePainter& canvas, int top) const {
  struct Vision {
    const char* name;
    bool simulate;
    ColorSpace::Deficiency deficiency;
  };
  // The first row is the unchanged reference. Its deficiency only fills the field and is not read,
  // because simulate is false.
  const std::array<Vision, 4> visions{{{"full colour vision", false, ColorSpace::Deficiency::Protanopia},
                                       {"protanopia", true, ColorSpace::Deficiency::Protanopia},
                                       {"deuteranopia", true, ColorSpace::Deficiency::Deuteranopia},
                                       {"tritanopia", true, ColorSpace::Deficiency::Tritanopia}}};
  Caption(canvas, "the twelve faces as seen with colour-vision deficiencies (simulated)", kMargin, top);
  top += 32;
  constexpr int kFace = 84;
  constexpr int kStep = 96;
  for (std::size_t v = 0; v < visions.size(); ++v) {
    const int y = top + static_cast<int>(v) * (kStep + 8);
    Caption(canvas, visions[v].name, kMargin, y + kFace / 2 - 10);
    for (int i = 0; i < TilePalette::kCount; ++i) {
      const int number = i + 1;
      const int x = kMargin + 170 + i * kStep;
      const Image& full = Sprite("tile_" + std::to_string(number)).image;
      // Scaled here rather than through Place, because the pixels must be changed before they
      // reach the canvas. Shrinking first also means that only 84 x 84 pixels are simulated for
      // each face.
      Image face =
          Resample(full, 0.0f, 0.0f, static_cast<float>(full.width), static_cast<float>(full.height), kFace, kFace);
      Color ink = TilePalette::TextColor(number);
      if (visions[v].simulate) {
        face = Simulated(face, visions[v].deficiency);
        // The number is drawn after the face was converted, so its ink needs the same conversion.
        // Otherwise the contrast shown would mix two kinds of vision.
        ink = ColorSpace::Simulate(ink, visions[v].deficiency);
      }
      canvas.Draw(face, x, y);
      Number(canvas, number, ink, x + kFace / 2, y + kFace / 2, kFace);
    }
  }
  // Four rows of 104 pixels, the same step as y above.
  return top + static_cast<int>(visions.size()) * (kStep + 8);
}

}  // namespace artpreview
