#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/io/desktop/MappedFile.h"
#include "engine/sdl/TtfLibrary.h"

namespace engine {

// The game's font at every pixel size, with the fallback fonts for the characters it has
// no glyph for (engine/lang/FallbackFonts). SDL_ttf draws a text in one font, so a text
// that needs a fallback is drawn in runs, one per font, set on the game font's baseline.
// Each font file is opened once and switched to the size asked for: a face per size would
// hold its own copy of the font's tables (megabytes for the CJK fonts). A font file is read
// from memory it is mapped into: a size not drawn for a while loads its glyphs again, each
// from a few places in the file. SDL_ttf is loaded and started at the first font opened.
class SdlFonts {
 public:
  // The game's font; the fallbacks are those of the data folder.
  explicit SdlFonts(std::string path);
  ~SdlFonts();
  SdlFonts(const SdlFonts&) = delete;
  SdlFonts& operator=(const SdlFonts&) = delete;

  bool Usable(int pixelSize) { return Open(0, pixelSize) != nullptr; }
  int LineHeight(int pixelSize);
  // The text on one line, white on transparent (ARGB8888), one game-font line high;
  // nullptr where the game's font does not open. The caller frees it.
  SDL_Surface* Render(std::string_view text, int pixelSize);
  // Whether the game's font or a fallback has a glyph for c.
  bool HasGlyph(char32_t c, int pixelSize);
  // Puts the fallbacks in the order of the language spoken now; true when that changed
  // it, and texts drawn before may be drawn otherwise now.
  bool FollowLanguage();
  // The game's font at a pixel size (nullptr where it does not open), valid until another
  // size is asked for, and the library to draw with it.
  TTF_Font* GameFont(int pixelSize) { return Open(0, pixelSize); }
  const TtfLibrary* library() const { return m_Ttf; }

 private:
  struct Face {
    TTF_Font* font = nullptr;  // nullptr: the file does not open
    int size = 0;
    std::unique_ptr<MappedFile> bytes;  // what the font reads, while it is open
  };
  bool Start();
  Face OpenFile(const std::string& path, int pixelSize);
  TTF_Font* Open(std::size_t face, int pixelSize);
  // The face that draws c: the game's font where it has the glyph, else the first
  // fallback that has it, else the game's font (its missing-glyph box).
  std::size_t FaceFor(char32_t c, int pixelSize);
  SDL_Surface* RenderRun(std::size_t face, const std::string& text, int pixelSize);

  std::vector<std::string> m_Paths;  // the game's font first
  std::string m_Language;
  const TtfLibrary* m_Ttf = nullptr;  // set once started
  bool m_StartFailed = false;
  std::map<std::string, Face> m_Open;  // by path
};

}  // namespace engine
