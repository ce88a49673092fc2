#pragma once
#include <SDL.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/DamageTracker.h"
#include "engine/render/DrawList.h"
#include "engine/render/Graphics.h"
#include "engine/render/Rasterizer.h"
#include "engine/sdl/TtfText.h"
#include "engine/sdl/X11Presenter.h"

namespace engine {

// Draws on the processor into a picture that persists between frames, and redraws only
// what changed since the last frame (see DamageTracker). With a window that picture is
// the window's shared-memory image on X11 (X11Presenter), else the window's SDL surface
// where its pixels are laid out as ours (else a picture of its own, copied there), and
// only the redrawn rectangles are handed to the window. This is the renderer for a machine without a real GPU,
// where a GPU renderer would compose the whole window on the processor every frame, and
// for headless pictures. Text comes from TtfText.
class SoftwareGraphics : public Graphics {
 public:
  // window may be nullptr: the picture, of the screen's size, is then only read back.
  SoftwareGraphics(SDL_Window* window, std::string fontPath, int width, int height);
  ~SoftwareGraphics() override;
  SoftwareGraphics(const SoftwareGraphics&) = delete;
  SoftwareGraphics& operator=(const SoftwareGraphics&) = delete;

  int CreateTexture(const Image& image) override;
  // Without a window the picture is made at the first frame drawn.
  int CreateTextureLater(std::function<Image()> make) override;
  bool DefersTextures() const override { return m_Window == nullptr; }
  const TextRun& GetTextRun(std::string_view text, int pixelSize) override;
  int LineHeight(int pixelSize) override;
  const DigitGlyphs* Digits(int pixelSize) override;
  void Present(const DrawList& list) override;
  // Resampled pictures beyond a quarter of a screen's pixels go.
  void Rest() override;
  Image ReadFrame(const DrawList& list) override;
  std::string name() const override { return "software"; }

  // Off: every frame is drawn whole (the reference the damage path is checked against).
  void SetDamageTracking(bool on) { m_Tracking = on; }
  // The next frame is drawn whole (the window's surface was lost).
  void DamageEverything() { m_Everything = true; }
  // The window was uncovered: the last frame is shown again as it is.
  void ShowAgain();
  // The rectangles the last drawn frame redrew.
  const std::vector<PixelRect>& lastDamage() const { return m_Damage.rects(); }
  // How many items at the bottom of the list the layer holds.
  int layerItems() const { return m_LayerItems; }

 private:
  int AddTexture(RasterTexture texture);
  void Draw(const DrawList& list);
  void AttachTarget();
  void UseOwnPicture();
  void ShowOnWindow();
  void SetSize(int width, int height);
  void MakeLaterTextures();
  const RasterTexture* TextureOf(const DrawList::Item& item) const;
  // How many of the items the layer holds are at the bottom of the list as they were.
  int ValidLayerItems(const DrawList& list) const;
  void UpdateLayer(const DrawList& list);
  void ShrinkLayer(int keep);
  void GrowLayer(const DrawList& list, int items);
  void DrawPiece(const DrawList& list, const PixelRect& piece, int layerItems);

  SDL_Window* m_Window;
  // Where the window is on X11 with shared memory: the picture frames are drawn into and
  // how they are shown (else the window's SDL surface).
  std::unique_ptr<X11Presenter> m_Presenter;
  int m_Width = 0;
  int m_Height = 0;
  // Where frames are drawn: the window's surface, or m_Pixels.
  RasterTarget m_Target;
  std::vector<std::uint32_t> m_Pixels;
  SDL_Surface* m_Frame = nullptr;  // m_Pixels seen by SDL, for copies to the window
  // The window's surface as last drawn into; another one holds none of our frame.
  const void* m_SurfacePixels = nullptr;
  bool m_Direct = false;
  std::vector<RasterTexture> m_Textures;
  std::vector<int> m_FreeTextures;
  // Textures whose pictures wait for the first frame drawn, by id.
  std::vector<std::pair<int, std::function<Image()>>> m_Later;
  TtfText m_Text;
  DrawList m_Last;
  // The bottom of the picture that has not changed for a while (the backdrop, the board's
  // frame, panel backs): its items drawn once over the whole screen, so that a damaged
  // piece starts from a copy of it instead of drawing them again.
  std::vector<std::uint32_t> m_Layer;
  DrawList m_LayerList;
  int m_LayerItems = 0;
  // How many items at the bottom stayed as they were in each of the last frames drawn:
  // the layer holds those that stayed over all of them.
  static constexpr int kLayerFrames = 30;
  std::array<int, kLayerFrames> m_SameHistory{};
  std::size_t m_HistoryNext = 0;
  int m_FramesWatched = 0;
  DamageTracker m_Damage;
  Rasterizer m_Rasterizer;
  std::vector<SDL_Rect> m_WindowRects;
  bool m_Tracking = true;
  bool m_Everything = true;
};

}  // namespace engine
