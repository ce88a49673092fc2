#pragma once
#include <emscripten/html5_webgl.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/DamageTracker.h"
#include "engine/render/DrawList.h"
#include "engine/render/Graphics.h"
#include "engine/render/TextRunCache.h"
#include "engine/web/TrueTypeFont.h"

namespace engine {

// Draws the frame's draw list with WebGL: one shader for textured triangles in screen
// pixels, every atlas page and text run a texture, untextured triangles through a white
// one. Text is rasterised with stb_truetype once per text and pixel size and kept as a
// texture; runs not asked for are given back once many are kept, as on the desktop.
//
// The drawing buffer is kept from frame to frame, and a frame draws only where it differs
// from the last one (its damage, as the desktop's software renderer finds it): a
// browser without a graphics processor pays for every pixel it blends.
class WebGraphics : public Graphics {
 public:
  static constexpr const char* kFontPath = "/fonts/DejaVuSans-Bold.ttf";

  // Nothing, with the reason in error, when the page gives no WebGL context or the font
  // cannot be read.
  static std::unique_ptr<WebGraphics> Create(const char* canvas, const std::string& fontPath, std::string& error);
  ~WebGraphics() override;
  WebGraphics(const WebGraphics&) = delete;
  WebGraphics& operator=(const WebGraphics&) = delete;

  int CreateTexture(const Image& image) override;
  const TextRun& GetTextRun(std::string_view text, int pixelSize) override;
  int LineHeight(int pixelSize) override;
  void Present(const DrawList& list) override;
  Image ReadFrame(const DrawList& list) override;
  std::string name() const override;

 private:
  explicit WebGraphics(EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context);
  bool Prepare(std::string& error);
  // Draws the damage against the last frame drawn, or the whole frame.
  void Draw(const DrawList& list, bool everything);
  void DrawPiece(const DrawList& list, const PixelRect& piece);
  void FindBatchBounds(const DrawList& list);
  void Scissor(const PixelRect& rect) const;
  // Puts the fallback fonts in the order of the language spoken now, when it changed.
  void FollowLanguage();
  int AddTexture(unsigned texture);
  void DropTexture(int id);

  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE m_Context;
  TrueTypeFont m_Font;
  std::string m_FontLanguage;
  unsigned m_Program = 0;
  unsigned m_VertexBuffer = 0;
  unsigned m_IndexBuffer = 0;
  unsigned m_White = 0;
  int m_ScreenUniform = -1;
  std::vector<unsigned> m_Textures;
  std::vector<int> m_FreeTextures;
  TextRunCache m_Runs;
  std::vector<std::uint8_t> m_Upload;
  int m_Width = 0;
  int m_Height = 0;
  DrawList m_Last;
  DamageTracker m_Damage;
  // The pixels each batch of the frame being drawn may change.
  std::vector<PixelRect> m_BatchBounds;
  TextRun m_Empty;
};

}  // namespace engine
