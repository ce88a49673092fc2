/*
 * Draws a DrawList through an SDL renderer and keeps the textures its batches name. A texture's id
 * is its index in m_Textures; a dropped text run leaves its slot empty and its id in
 * m_FreeTextures for the next texture. Present and ReadFrame both go through Draw, which ends by
 * telling the text cache that a frame is over. The renderer is borrowed: the destructor destroys
 * the textures but not the renderer, which must outlive this object.
 */
#include "engine/sdl/SdlGraphics.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/Debug.h"

namespace engine {
namespace {

// Clamps to 0..1 and rounds to the nearest step: 0.5 becomes 127.5 + 0.5, so 128.
Uint8 Channel(float v) { return static_cast<Uint8>(v <= 0.0f ? 0 : (v >= 1.0f ? 255 : v * 255.0f + 0.5f)); }

}  // namespace

SdlGraphics::SdlGraphics(SDL_Renderer* renderer, std::string fontPath)
    : m_Renderer(renderer),
      m_Text(
          std::move(fontPath), [this](const Image& image) { return CreateTexture(image); },
          [this](int id) {
            SDL_DestroyTexture(m_Textures[static_cast<std::size_t>(id)]);
            m_Textures[static_cast<std::size_t>(id)] = nullptr;
            m_FreeTextures.push_back(id);
          }) {
  SDL_RendererInfo info;
  // Only a software renderer has its vertices rounded to whole pixels in Draw.
  m_SnapToPixels = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlGraphics::~SdlGraphics() {
  for (SDL_Texture* t : m_Textures)
    if (t) SDL_DestroyTexture(t);
}

std::string SdlGraphics::FindFont() {
  // The environment's font wins if the file exists; otherwise the first path found is taken, and
  // an empty string means none was.
  if (const char* env = SDL_getenv("NUMRISE_FONT"); env && std::filesystem::exists(env)) return env;
  for (const char* path :
       {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf",
        "/usr/local/share/fonts/DejaVuSans-Bold.ttf"}) {
    if (std::filesystem::exists(path)) return path;
  }
  return {};
}

int SdlGraphics::AddTexture(SDL_Texture* texture) {
  // Slots are reused but never moved, so the ids others hold stay valid. If 3 was freed last, the
  // next texture gets 3.
  if (!m_FreeTextures.empty()) {
    const int id = m_FreeTextures.back();
    m_FreeTextures.pop_back();
    m_Textures[static_cast<std::size_t>(id)] = texture;
    return id;
  }
  m_Textures.push_back(texture);
  return static_cast<int>(m_Textures.size()) - 1;
}

int SdlGraphics::CreateTexture(const Image& image) {
  // -1 stands for no texture, and Draw accepts it as such.
  if (image.Empty()) return -1;
  SDL_Texture* t =
      SDL_CreateTexture(m_Renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
  if (!t) {
    Debug::LogError(std::string("Graphics: could not create a texture: ") + SDL_GetError());
    return -1;
  }
  SDL_UpdateTexture(t, nullptr, image.pixels.data(), image.width * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return AddTexture(t);
}

int SdlGraphics::LineHeight(int pixelSize) { return m_Text.LineHeight(pixelSize); }

const TextRun& SdlGraphics::GetTextRun(std::string_view text, int pixelSize) { return m_Text.Run(text, pixelSize); }

const DigitGlyphs* SdlGraphics::Digits(int pixelSize) { return m_Text.Digits(pixelSize); }

void SdlGraphics::Draw(const DrawList& list) {
  const Color& bg = list.background();
  SDL_SetRenderDrawColor(m_Renderer, Channel(bg.r), Channel(bg.g), Channel(bg.b), 255);
  SDL_RenderClear(m_Renderer);
  const auto& vs = list.vertices();
  // The whole list is converted once, since the batches index into the same vertices. The buffer
  // is a member so that its memory serves again next frame.
  m_Vertices.resize(vs.size());
  for (std::size_t i = 0; i < vs.size(); ++i) {
    const auto& v = vs[i];
    const SDL_FPoint at = m_SnapToPixels ? SDL_FPoint{std::round(v.x), std::round(v.y)} : SDL_FPoint{v.x, v.y};
    m_Vertices[i] = SDL_Vertex{at, {Channel(v.r), Channel(v.g), Channel(v.b), Channel(v.a)}, {v.u, v.v}};
  }
  const int* indices = list.indices().data();
  for (const auto& batch : list.batches()) {
    if (batch.clip >= 0) {
      const PixelRect& c = list.clips()[static_cast<std::size_t>(batch.clip)];
      // A clip whose edges cross has a negative size, which is taken as 0: a width of -5 becomes
      // 0.
      const SDL_Rect rect{c.x0, c.y0, std::max(0, c.width()), std::max(0, c.height())};
      SDL_RenderSetClipRect(m_Renderer, &rect);
    } else {
      SDL_RenderSetClipRect(m_Renderer, nullptr);
    }
    // A negative id, one out of range or an emptied slot gives nullptr, and SDL then fills the
    // triangles with their vertex colours alone.
    SDL_Texture* texture = batch.texture >= 0 && batch.texture < static_cast<int>(m_Textures.size())
                               ? m_Textures[static_cast<std::size_t>(batch.texture)]
                               : nullptr;
    SDL_RenderGeometry(m_Renderer, texture, m_Vertices.data(), static_cast<int>(m_Vertices.size()),
                       indices + batch.firstIndex, batch.indexCount);
  }
  // The clip is renderer state and would otherwise stay set for whatever is drawn next.
  SDL_RenderSetClipRect(m_Renderer, nullptr);
  // Comes after the batches, because it may destroy textures of text runs and free their ids for
  // reuse.
  m_Text.EndFrame();
}

void SdlGraphics::Present(const DrawList& list) {
  Draw(list);
  SDL_RenderPresent(m_Renderer);
}

Image SdlGraphics::ReadFrame(const DrawList& list) {
  // Draws afresh and reads before presenting, as SDL does not keep the back buffer's contents
  // after a present. This counts as a frame for the text cache too.
  Draw(list);
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(m_Renderer, &w, &h);
  Image image(w, h);
  if (w > 0 && h > 0 &&
      SDL_RenderReadPixels(m_Renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, image.pixels.data(), w * 4) != 0) {
    Debug::LogError(std::string("Graphics: could not read the frame: ") + SDL_GetError());
  }
  // Makes each pixel opaque, whatever alpha the renderer left. A failed read is logged, and an
  // image of the output's size is still returned.
  for (auto& p : image.pixels) p |= 0xFF000000u;
  return image;
}

std::string SdlGraphics::name() const {
  // Zeroed first, so a failed query leaves the name null and gives "unknown".
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(m_Renderer, &info);
  return info.name ? info.name : "unknown";
}

}  // namespace engine
