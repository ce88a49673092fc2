#pragma once

namespace engine {

class DrawList;
class Graphics;

// Turns the loaded scenes into one frame's draw list. World renderers are ordered by
// their sort order; everything under a canvas is drawn at the canvas's sort order, in
// hierarchy order; equal orders keep hierarchy order. Text needs a graphics device for
// its glyphs; without one, labels are left out (unit tests that never draw).
class RenderPass {
 public:
  static void Build(DrawList& list, Graphics* graphics);
};

}  // namespace engine
