#pragma once
#include <SDL.h>

#include <memory>
#include <vector>

#include "engine/core/PixelRect.h"
#include "engine/render/Rasterizer.h"

namespace engine {

// Shows frames drawn on the processor in an SDL window on X11, through a shared-memory
// image of its own on an X connection of its own. The image is the picture the frames
// are drawn into. Each frame's rectangles are put with a completion event and the
// connection flushed; the next frame waits for that event, which has long arrived by
// then, instead of every frame waiting for the server to answer a round trip (as SDL's
// window surface does). On this kind of machine a wait costs about as much processor
// time as drawing a frame's damage.
class X11Presenter {
 public:
  // nullptr where the window is not on X11, the server shares no memory with this
  // process, or its pixels are not 32-bit 0xXXRRGGBB.
  static std::unique_ptr<X11Presenter> ForWindow(SDL_Window* window);
  ~X11Presenter();
  X11Presenter(const X11Presenter&) = delete;
  X11Presenter& operator=(const X11Presenter&) = delete;

  // The picture to draw the next frame into, width x height pixels, once the server is
  // done with the last one put. made is set when it is a new picture, holding nothing.
  // Empty when no picture of that size can be made.
  RasterTarget Target(int width, int height, bool& made);
  // Puts the rectangles of the picture into the window; false when the picture is gone.
  bool Show(const std::vector<PixelRect>& rects);

 private:
  struct Connection;
  explicit X11Presenter(std::unique_ptr<Connection> connection);
  void WaitForLastPut();
  bool MakeImage(int width, int height);
  void FreeImage();

  std::unique_ptr<Connection> m_X;
  std::vector<PixelRect> m_Puts;  // kept to put without allocating
  bool m_Pending = false;
};

}  // namespace engine
