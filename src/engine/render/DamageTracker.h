#pragma once
#include <vector>

#include "engine/core/PixelRect.h"
#include "engine/render/DrawList.h"

namespace engine {

// Which screen pixels a new frame changes against the last presented one. An item is
// matched with the last frame's item of the same owner and part; the damage holds the
// old and the new bounds of every item that moved, changed its picture, colour, clip or
// drawing order, appeared or vanished. A new background colour or screen size damages
// everything. Overlapping pieces are merged; many pieces become one box.
class DamageTracker {
 public:
  // Damage of next against last on a screen of width x height pixels; everything
  // (a resize, a scene load, nothing presented yet) damages the whole screen.
  void Compare(const DrawList& last, const DrawList& next, int width, int height, bool everything);
  const std::vector<PixelRect>& rects() const { return m_Rects; }
  bool Empty() const { return m_Rects.empty(); }

  // Pieces beyond this many are merged into their bounding box.
  static constexpr int kMaxRects = 24;

 private:
  struct Key {
    const void* owner;
    int part;
    int index;
  };
  void Add(const PixelRect& rect);
  void Merge();

  PixelRect m_Screen;
  std::vector<Key> m_Keys;
  std::vector<char> m_Matched;
  std::vector<PixelRect> m_Raw;
  std::vector<PixelRect> m_Rects;
};

}  // namespace engine
