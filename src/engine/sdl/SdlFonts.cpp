/*
 * Draws a line of text with the game's font, turning to fallback fonts for glyphs it lacks. Render
 * splits the text into runs by the face FaceFor picks, draws each run and joins them on one
 * surface. All of them reach their fonts through Open, which starts SDL_ttf when first needed,
 * keeps one font per path and switches it to the size asked for. Index 0 of m_Paths is the game's
 * font; the fallbacks after it follow the language.
 */
#include "engine/sdl/SdlFonts.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/lang/FallbackFonts.h"
#include "engine/lang/Translation.h"

namespace engine {
namespace {

// Decodes the code point at text[at] and moves past it; a byte that is not UTF-8 is one
// character of its own.
char32_t NextCharacter(std::string_view text, std::size_t& at) {
  const auto lead = static_cast<unsigned char>(text[at++]);
  const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
  if (extra == 0 || at + static_cast<std::size_t>(extra) > text.size()) return lead;
  // The mask keeps the lead byte's payload, and each further byte adds six bits. For C3 A9, extra
  // is 1 and the mask 0x1F: C3 gives 3, and 3 << 6 | 0x29 is 0xE9.
  char32_t c = lead & (0x3F >> extra);
  for (int i = 0; i < extra; ++i) c = c << 6 | (static_cast<unsigned char>(text[at++]) & 0x3F);
  return c;
}

}  // namespace

SdlFonts::SdlFonts(std::string path) {
  m_Paths.push_back(std::move(path));
  FollowLanguage();
}

SdlFonts::~SdlFonts() {
  if (!m_Ttf) return;
  // Fonts close before the library quits. The mapped bytes they read go later still, with m_Open
  // itself, after this body has run.
  for (auto& [path, face] : m_Open)
    if (face.font) m_Ttf->CloseFont(face.font);
  m_Ttf->Quit();
}

bool SdlFonts::Start() {
  if (m_Ttf) return true;
  // A failed start is remembered, so it is neither tried nor logged again for each text.
  if (m_StartFailed) return false;
  std::string error;
  const TtfLibrary* ttf = TtfLibrary::Load(error);
  if (ttf && ttf->Init() != 0) {
    error = TTF_GetError();
    ttf = nullptr;
  }
  if (!ttf) {
    m_StartFailed = true;
    Debug::LogError("Graphics: no text: " + error);
    return false;
  }
  m_Ttf = ttf;
  return true;
}

bool SdlFonts::FollowLanguage() {
  if (Translation::Language() == m_Language) return false;
  m_Language = Translation::Language();
  // Only the game's font stays, and the fallbacks are listed anew. m_Open is keyed by path, not
  // index, so fonts already open survive the reordering.
  m_Paths.resize(1);
  for (const auto& font : FallbackFonts::Find(FallbackFonts::PackagedFolder(), m_Language))
    m_Paths.push_back(font.string());
  return true;
}

SdlFonts::Face SdlFonts::OpenFile(const std::string& path, int pixelSize) {
  Face opened;
  opened.size = pixelSize;
  std::string why;
  opened.bytes = MappedFile::Open(path, why);
  if (opened.bytes) {
    // SDL reads these bytes in place, without a copy, so Face must hold the mapping as long as the
    // font. The 1 makes SDL_ttf close the stream, also when opening fails.
    SDL_RWops* rw = SDL_RWFromConstMem(opened.bytes->data(), static_cast<int>(opened.bytes->size()));
    if (rw) opened.font = m_Ttf->OpenFontRW(rw, 1, pixelSize);
    if (!opened.font) opened.bytes.reset();
  }
  // Read through the file where it cannot be mapped.
  if (!opened.font) opened.font = m_Ttf->OpenFont(path.c_str(), pixelSize);
  if (!opened.font) Debug::LogError("Graphics: could not open the font " + path + ": " + TTF_GetError());
  return opened;
}

TTF_Font* SdlFonts::Open(std::size_t face, int pixelSize) {
  const std::string& path = m_Paths[face];
  if (path.empty() || !Start()) return nullptr;
  auto it = m_Open.find(path);
  // A face that failed to open is kept too, with a null font, so the file is not tried again.
  if (it == m_Open.end()) it = m_Open.emplace(path, OpenFile(path, pixelSize)).first;
  Face& found = it->second;
  if (found.font && found.size != pixelSize) {
    // The size changes on the one shared font, so pointers handed out earlier change with it. On
    // failure found.size stays as it was, and the next call tries again.
    if (m_Ttf->SetFontSize(found.font, pixelSize) != 0) return nullptr;
    found.size = pixelSize;
  }
  return found.font;
}

int SdlFonts::LineHeight(int pixelSize) {
  TTF_Font* font = Open(0, pixelSize);
  return font ? m_Ttf->FontHeight(font) : pixelSize;
}

std::size_t SdlFonts::FaceFor(char32_t c, int pixelSize) {
  // ASCII goes straight to the game's font, without a glyph lookup.
  if (c < 0x80) return 0;
  TTF_Font* primary = Open(0, pixelSize);
  if (primary && m_Ttf->GlyphIsProvided32(primary, static_cast<Uint32>(c))) return 0;
  for (std::size_t face = 1; face < m_Paths.size(); ++face) {
    TTF_Font* font = Open(face, pixelSize);
    if (font && m_Ttf->GlyphIsProvided32(font, static_cast<Uint32>(c))) return face;
  }
  return 0;
}

bool SdlFonts::HasGlyph(char32_t c, int pixelSize) {
  // FaceFor also answers 0 when no face has the glyph, so the face it picks must still be asked.
  TTF_Font* font = Open(FaceFor(c, pixelSize), pixelSize);
  return font && m_Ttf->GlyphIsProvided32(font, static_cast<Uint32>(c));
}

SDL_Surface* SdlFonts::RenderRun(std::size_t face, const std::string& text, int pixelSize) {
  TTF_Font* font = Open(face, pixelSize);
  if (!font) return nullptr;
  SDL_Surface* drawn = m_Ttf->RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!drawn) return nullptr;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(drawn);
  return argb;
}

SDL_Surface* SdlFonts::Render(std::string_view text, int pixelSize) {
  TTF_Font* primary = Open(0, pixelSize);
  if (!primary) return nullptr;
  // The runs of characters one font draws.
  std::vector<std::pair<std::size_t, std::string>> runs;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t start = at;
    const std::size_t face = FaceFor(NextCharacter(text, at), pixelSize);
    // Neighbours with the same face share a run: two Latin letters, a CJK character from fallback
    // 1 and another Latin letter make three runs, with faces 0, 1, 0.
    if (runs.empty() || runs.back().first != face) runs.emplace_back(face, std::string());
    runs.back().second.append(text.substr(start, at - start));
  }
  // Text wholly in the game's font needs no joining. A single run in a fallback does go on, to get
  // the game font's height and baseline.
  if (runs.size() <= 1 && (runs.empty() || runs.front().first == 0)) return RenderRun(0, std::string(text), pixelSize);
  std::vector<SDL_Surface*> pieces;
  int width = 0;
  for (const auto& [face, part] : runs) {
    SDL_Surface* piece = RenderRun(face, part, pixelSize);
    // Failed pieces are stored as well, so that pieces[i] still belongs to runs[i].
    pieces.push_back(piece);
    if (piece) width += piece->w;
  }
  const int height = m_Ttf->FontHeight(primary);
  SDL_Surface* line = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (line) {
    // Transparent white rather than transparent black, so smoothing at the glyph edges does not
    // mix in a dark colour.
    SDL_FillRect(line, nullptr, 0x00FFFFFFu);
    int x = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      SDL_Surface* piece = pieces[i];
      if (!piece) continue;
      // Every run sits on the game font's baseline.
      const int y = m_Ttf->FontAscent(primary) - m_Ttf->FontAscent(Open(runs[i].first, pixelSize));
      // Without blending the blit copies the piece's alpha as it is. With an ascent of 20 for the
      // game's font and 24 for a fallback, y is -4 and the piece's top four rows are cut off.
      SDL_SetSurfaceBlendMode(piece, SDL_BLENDMODE_NONE);
      SDL_Rect to{x, y, piece->w, piece->h};
      SDL_BlitSurface(piece, nullptr, line, &to);
      x += piece->w;
    }
  }
  for (SDL_Surface* piece : pieces)
    if (piece) SDL_FreeSurface(piece);
  return line;
}

}  // namespace engine
