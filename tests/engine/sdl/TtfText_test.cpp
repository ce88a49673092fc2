#include "engine/sdl/TtfText.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/sdl/SdlGraphics.h"

namespace {

using engine::Image;
using engine::TtfText;

// A TtfText whose textures are the pictures it handed over, kept by id.
class TtfTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_Font = engine::SdlGraphics::FindFont();
    if (m_Font.empty() || TTF_Init() != 0) GTEST_SKIP() << "no font or text renderer";
    m_Text = std::make_unique<TtfText>(
        m_Font,
        [this](const Image& image) {
          m_Pictures.push_back(image);
          return static_cast<int>(m_Pictures.size()) - 1;
        },
        [this](int id) { m_Dropped.push_back(id); });
  }
  void TearDown() override {
    if (m_Font.empty()) return;
    m_Text.reset();
    TTF_Quit();
  }

  // The coverage of a run as SDL_ttf sets it with a face opened at that size alone.
  std::vector<std::uint8_t> FreshRun(const std::string& text, int size, int& width, int& height) const {
    TTF_Font* font = TTF_OpenFont(m_Font.c_str(), size);
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    width = argb->w;
    height = argb->h;
    std::vector<std::uint8_t> alpha;
    for (int y = 0; y < argb->h; ++y)
      for (int x = 0; x < argb->w; ++x)
        alpha.push_back(
            static_cast<std::uint8_t>(reinterpret_cast<const std::uint32_t*>(
                                          static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch)[x] >>
                                      24));
    SDL_FreeSurface(argb);
    SDL_FreeSurface(s);
    TTF_CloseFont(font);
    return alpha;
  }

  static std::vector<std::uint8_t> Alpha(const Image& image) {
    std::vector<std::uint8_t> alpha;
    for (const std::uint32_t p : image.pixels) alpha.push_back(static_cast<std::uint8_t>(p >> 24));
    return alpha;
  }

  std::string m_Font;
  std::unique_ptr<TtfText> m_Text;
  std::vector<Image> m_Pictures;
  std::vector<int> m_Dropped;
};

// One face serves every size: a run asked for after others of other sizes must be the
// run a face of its own size sets, and so must its line height.
TEST_F(TtfTextTest, ARunIsTheSameWhateverSizeCameBefore) {
  const struct {
    const char* text;
    int size;
  } runs[] = {{"Goal 8", 26}, {"BEST", 22}, {"Goal 8", 40}, {"Tap to go on", 13}, {"Goal 8", 26}, {"To", 97}};
  for (const auto& r : runs) {
    SCOPED_TRACE(testing::Message() << r.text << " at " << r.size);
    const engine::TextRun& run = m_Text->Run(r.text, r.size);
    int width = 0, height = 0;
    const std::vector<std::uint8_t> fresh = FreshRun(r.text, r.size, width, height);
    ASSERT_GE(run.texture, 0);
    const Image& picture = m_Pictures[static_cast<std::size_t>(run.texture)];
    EXPECT_EQ(run.width, width);
    EXPECT_EQ(picture.height, height);
    EXPECT_EQ(Alpha(picture), fresh);
    TTF_Font* font = TTF_OpenFont(m_Font.c_str(), r.size);
    EXPECT_EQ(m_Text->LineHeight(r.size), TTF_FontHeight(font));
    EXPECT_EQ(run.height, TTF_FontHeight(font));
    TTF_CloseFont(font);
  }
  EXPECT_EQ(&m_Text->Run("Goal 8", 26), &m_Text->Run("Goal 8", 26)) << "asked again, the kept run";
  EXPECT_EQ(m_Pictures.size(), 5u) << "one picture per text and size";
}

// A number set glyph by glyph from a size's digits, each glyph's picture at the pen, is
// the whole run SDL_ttf sets: the same width and every pixel's coverage.
TEST_F(TtfTextTest, NumbersSetFromDigitGlyphsAreTheirWholeRuns) {
  for (int size = TtfText::kSmallestDigitGlyphs; size <= 120; size += 3) {
    const engine::DigitGlyphs* digits = m_Text->Digits(size);
    ASSERT_NE(digits, nullptr) << size;
    EXPECT_EQ(digits, m_Text->Digits(size)) << "kept";
    const Image& strip = m_Pictures[static_cast<std::size_t>(digits->texture)];
    for (const std::string number : {"0123456789", "1111", "7474", "2048", "90", "5"}) {
      SCOPED_TRACE(testing::Message() << number << " at " << size);
      int width = 0, height = 0;
      const std::vector<std::uint8_t> fresh = FreshRun(number, size, width, height);
      ASSERT_EQ(digits->height, height);
      std::vector<std::uint8_t> set(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
      int pen = 0, right = 0;
      for (const char c : number) {
        const engine::DigitGlyphs::Glyph& g = digits->glyphs[c - '0'];
        const int from = static_cast<int>(g.u0 * static_cast<float>(strip.width) + 0.5f);
        ASSERT_EQ(static_cast<int>(g.u1 * static_cast<float>(strip.width) + 0.5f) - from, g.width);
        for (int y = 0; y < height; ++y)
          for (int x = 0; x < g.width; ++x) {
            const std::uint8_t a = static_cast<std::uint8_t>(strip.At(from + x, y) >> 24);
            if (a == 0) continue;
            ASSERT_LT(pen + x, width) << "a glyph reaches past its run";
            std::uint8_t& out =
                set[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(pen + x)];
            ASSERT_EQ(out, 0) << "two glyphs cover one pixel";
            out = a;
          }
        right = std::max(right, pen + g.width);
        pen += g.advance;
      }
      EXPECT_EQ(right, width);
      EXPECT_EQ(set, fresh);
    }
  }
}

// Once many runs are kept, the least recently asked for of those a frame did not ask for
// give their textures back; one asked for again after that is set anew, never handed out
// with a texture given back.
TEST_F(TtfTextTest, ARunGivenBackIsSetAgainWhenAskedFor) {
  const int kept = m_Text->Run("kept", 20).texture;
  std::vector<int> textures;
  for (int frame = 0; frame < 600; ++frame) {
    m_Text->Run("kept", 20);
    textures.push_back(m_Text->Run("run " + std::to_string(frame), 20).texture);
    m_Text->EndFrame();
  }
  const auto dropped = [this](int texture) { return std::count(m_Dropped.begin(), m_Dropped.end(), texture) > 0; };
  ASSERT_GT(m_Dropped.size(), 300u) << "runs went once many were kept";
  EXPECT_FALSE(dropped(kept)) << "the run asked for every frame stays";
  EXPECT_TRUE(dropped(textures[0])) << "the oldest went first";
  EXPECT_FALSE(dropped(textures[599])) << "the newest stays";
  const std::size_t pictures = m_Pictures.size();
  EXPECT_EQ(m_Text->Run("run 599", 20).texture, textures[599]);
  EXPECT_EQ(m_Pictures.size(), pictures) << "a kept run is not set again";
  const engine::TextRun& again = m_Text->Run("run 7", 20);
  EXPECT_FALSE(dropped(again.texture)) << "a texture given back";
  EXPECT_EQ(m_Pictures.size(), pictures + 1) << "a run given back is set again";
  EXPECT_EQ(again.width, m_Pictures[static_cast<std::size_t>(again.texture)].width);
}

}  // namespace
