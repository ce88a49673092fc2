/*
 * Checks that text can be drawn in every known language: each character has a glyph, characters
 * from a fallback font share the line of the game font, and the fallback fonts come in an order
 * that suits the language. The fixture finds the game font and starts SDL_ttf around each test.
 * The loaded translation is shared state, so tests load a language before building their SdlFonts,
 * and the fixture resets it afterwards.
 */
#include "engine/sdl/SdlFonts.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/lang/FallbackFonts.h"
#include "engine/lang/LanguageChoice.h"
#include "engine/lang/Translation.h"
#include "engine/sdl/SdlGraphics.h"

namespace {

constexpr int kPixelSize = 28;

class SdlFontsTest : public ::testing::Test {
 protected:
  // A skip here leaves SDL_ttf unstarted, yet GoogleTest still calls TearDown, which is why that
  // asks TTF_WasInit before quitting. The SdlFonts objects are locals of the tests, so they are
  // gone before TTF_Quit; as fixture members they would outlive it.
  void SetUp() override {
    m_Font = engine::SdlGraphics::FindFont();
    if (m_Font.empty()) GTEST_SKIP() << "DejaVu Sans Bold is not installed";
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
  }
  void TearDown() override {
    engine::Translation::Reset();
    if (TTF_WasInit()) TTF_Quit();
  }

  std::string m_Font;
};

// Decodes one UTF-8 character and moves at past it; at must be below the text's size. The lead
// byte tells how many bytes follow, and each adds six bits: E7 9B AE gives 7, then 0x1DB, then
// 0x76EE. A sequence cut off by the end of the text stops there, and malformed bytes are not
// reported.
char32_t Next(std::string_view text, std::size_t& at) {
  const auto lead = static_cast<unsigned char>(text[at++]);
  const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
  if (extra == 0) return lead;
  char32_t c = lead & (0x3F >> extra);
  for (int i = 0; i < extra && at < text.size(); ++i) c = c << 6 | (static_cast<unsigned char>(text[at++]) & 0x3F);
  return c;
}

// The coverage of the picture's columns from..to, summed.
long Ink(const SDL_Surface* s, int from, int to) {
  long ink = 0;
  for (int y = 0; y < s->h; ++y) {
    // The pitch counts bytes, so the row is found through a byte pointer before it is read as
    // 32-bit pixels, whose top byte is taken as the alpha.
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = std::max(0, from); x < std::min(s->w, to); ++x) ink += row[x] >> 24;
  }
  return ink;
}

}  // namespace

TEST_F(SdlFontsTest, EveryCharacterOfEveryCatalogueAndLanguageNameHasAGlyph) {
  for (const auto& language : engine::LanguageChoice::Known()) {
    ASSERT_TRUE(engine::Translation::Load(std::string(language.code), engine::Translation::PackagedFolder()))
        << language.code;
    engine::SdlFonts fonts(m_Font);
    std::vector<std::string_view> texts = engine::Translation::Catalogue().Translations();
    // Language names are added to every catalogue, so each name must be drawable whichever
    // language is loaded.
    for (const auto& named : engine::LanguageChoice::Known()) texts.push_back(named.name);
    for (const std::string_view text : texts) {
      for (std::size_t at = 0; at < text.size();) {
        const char32_t c = Next(text, at);
        // A line break is not drawn, so it needs no glyph.
        if (c == '\n') continue;
        EXPECT_TRUE(fonts.HasGlyph(c, kPixelSize))
            << language.code << ": U+" << std::hex << static_cast<unsigned>(c) << " in \"" << text << "\"";
      }
    }
  }
}

TEST_F(SdlFontsTest, AFallbackRunSitsOnTheLineOfTheGameFont) {
  engine::Translation::Load("ja", engine::Translation::PackagedFolder());
  engine::SdlFonts fonts(m_Font);
  SDL_Surface* latin = fonts.Render("8", kPixelSize);
  SDL_Surface* mixed = fonts.Render("\xE7\x9B\xAE\xE6\xA8\x99 8", kPixelSize);  // "目標 8"
  ASSERT_NE(latin, nullptr);
  ASSERT_NE(mixed, nullptr);
  // One line of the game font high, the characters drawn (not the missing-glyph box's
  // thin outline) and the digit where the line ends.
  EXPECT_EQ(mixed->h, fonts.LineHeight(kPixelSize));
  // Two characters and a space must add more than one character's width to the digit.
  EXPECT_GT(mixed->w, latin->w + kPixelSize);
  EXPECT_GT(Ink(mixed, 0, kPixelSize), Ink(latin, 0, latin->w));
  // The digit at the end is the same picture as the digit alone: same row, same shape.
  const int offset = mixed->w - latin->w;
  // Both pictures are lined up at their right ends and their alpha compared pixel by pixel. A
  // digit set a row higher or lower would differ along its edges and add up; less than a tenth of
  // the digit's ink is let pass.
  long difference = 0;
  for (int y = 0; y < latin->h; ++y) {
    for (int x = 0; x < latin->w; ++x) {
      const auto a = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(latin->pixels) + y * latin->pitch)[x];
      const auto b =
          reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(mixed->pixels) + y * mixed->pitch)[x + offset];
      difference += std::abs(static_cast<int>(a >> 24) - static_cast<int>(b >> 24));
    }
  }
  EXPECT_LT(difference, Ink(latin, 0, latin->w) / 10);
  SDL_FreeSurface(latin);
  SDL_FreeSurface(mixed);
}

TEST_F(SdlFontsTest, TheLanguageSpokenHasItsOwnFontFirst) {
  const auto folder = engine::FallbackFonts::PackagedFolder();
  // Lists file names without their folder, in the order Find returns them.
  const auto names = [&folder](std::string_view language) {
    std::vector<std::string> out;
    for (const auto& font : engine::FallbackFonts::Find(folder, language)) out.push_back(font.filename().string());
    return out;
  };
  // English has no font of its own here, so this is the plain order; for the other languages
  // below, their own font moves to the front and the rest keep this order.
  EXPECT_EQ(names("en"),
            (std::vector<std::string>{"numrise-cjk-ja.otf", "numrise-cjk-zh_CN.otf", "numrise-cjk-ko.otf"}));
  EXPECT_EQ(names("zh_CN"),
            (std::vector<std::string>{"numrise-cjk-zh_CN.otf", "numrise-cjk-ja.otf", "numrise-cjk-ko.otf"}));
  EXPECT_EQ(names("ko"),
            (std::vector<std::string>{"numrise-cjk-ko.otf", "numrise-cjk-ja.otf", "numrise-cjk-zh_CN.otf"}));
  // A folder that does not exist gives an empty list, not an error.
  EXPECT_TRUE(engine::FallbackFonts::Find("/nonexistent", "ja").empty());
  // A character of both Japanese and Chinese is drawn; one no catalogue uses is not.
  engine::Translation::Load("zh_CN", engine::Translation::PackagedFolder());
  engine::SdlFonts fonts(m_Font);
  EXPECT_TRUE(fonts.HasGlyph(0x76EE, kPixelSize));   // 目, in both catalogues
  // Shows that HasGlyph can also say no, without which the catalogue test would prove nothing.
  EXPECT_FALSE(fonts.HasGlyph(0x0E01, kPixelSize));  // Thai: no catalogue uses it
}
