/*
 * Finds the screen areas that differ between two frames' draw lists. Compare matches items by
 * owner and part, collects the bounds of those that appeared, vanished, changed or swapped order,
 * and Merge joins these into a short list of rectangles. The key and match buffers are members
 * refilled on each call that gets as far as comparing items.
 */
#include "engine/render/DamageTracker.h"

#include <algorithm>

namespace engine {
namespace {

bool KeyLess(const void* owner, int part, const void* otherOwner, int otherPart) {
  // std::less gives a total order even for pointers to unrelated objects, which a plain < does not
  // promise.
  return owner != otherOwner ? std::less<const void*>()(owner, otherOwner) : part < otherPart;
}

}  // namespace

void DamageTracker::Add(const PixelRect& rect) {
  // Clips to m_Screen, so Compare must set that first; bounds wholly off screen add nothing.
  const PixelRect r = rect.Intersect(m_Screen);
  if (!r.Empty()) m_Raw.push_back(r);
}

void DamageTracker::Compare(const DrawList& last, const DrawList& next, int width, int height, bool everything) {
  m_Screen = {0, 0, width, height};
  m_Raw.clear();
  m_Rects.clear();
  if (m_Screen.Empty()) return;
  if (everything || !(last.background() == next.background())) {
    m_Rects.push_back(m_Screen);
    return;
  }
  const auto& old = last.items();
  m_Keys.clear();
  for (int i = 0; i < static_cast<int>(old.size()); ++i) m_Keys.push_back({old[i].owner, old[i].part, i});
  std::sort(m_Keys.begin(), m_Keys.end(),
            [](const Key& a, const Key& b) { return KeyLess(a.owner, a.part, b.owner, b.part); });
  m_Matched.assign(old.size(), 0);

  // An item drawn later than one that came after it in the last frame changed places
  // with it: both are damaged, which covers every pixel where their order shows.
  int latestOld = -1;
  const DrawList::Item* latestItem = nullptr;
  for (const DrawList::Item& item : next.items()) {
    const auto found = std::lower_bound(m_Keys.begin(), m_Keys.end(), item, [](const Key& k, const DrawList::Item& it) {
      return KeyLess(k.owner, k.part, it.owner, it.part);
    });
    if (found == m_Keys.end() || found->owner != item.owner || found->part != item.part) {
      Add(item.bounds);
      continue;
    }
    const DrawList::Item& before = old[static_cast<std::size_t>(found->index)];
    m_Matched[static_cast<std::size_t>(found->index)] = 1;
    // A changed item damages both places: the old one to uncover what was behind it, the new one
    // to draw it.
    if (!next.SameItem(item, last, before)) {
      Add(before.bounds);
      Add(item.bounds);
    } else if (found->index < latestOld) {
      Add(item.bounds);
      Add(latestItem->bounds);
    }
    // For old order A, B, C and new order C, A, B, C sets latestOld to 2; A (0) and B (1) then
    // each damage themselves and C.
    if (found->index > latestOld) {
      latestOld = found->index;
      latestItem = &item;
    }
  }
  // Old items that nothing matched are gone, so the area they covered is drawn again.
  for (std::size_t i = 0; i < old.size(); ++i)
    if (!m_Matched[i]) Add(old[i].bounds);
  Merge();
}

// Pieces that overlap or touch become one; a whole screen's worth becomes the screen.
void DamageTracker::Merge() {
  for (const PixelRect& raw : m_Raw) {
    PixelRect r = raw;
    bool grown = true;
    while (grown) {
      grown = false;
      for (std::size_t i = 0; i < m_Rects.size(); ++i) {
        const PixelRect& o = m_Rects[i];
        const bool touches = r.x0 <= o.x1 && o.x0 <= r.x1 && r.y0 <= o.y1 && o.y0 <= r.y1;
        if (!touches) continue;
        // The union is taken before the swap with the last entry, because o refers to the slot
        // being overwritten. The scan then restarts, as the grown rectangle may touch ones already
        // passed over.
        r = r.Union(o);
        m_Rects[i] = m_Rects.back();
        m_Rects.pop_back();
        grown = true;
        break;
      }
    }
    m_Rects.push_back(r);
  }
  // Past the limit, one bounding rectangle replaces them all, even if it takes in unchanged
  // pixels.
  if (static_cast<int>(m_Rects.size()) > kMaxRects) {
    PixelRect all;
    for (const PixelRect& r : m_Rects) all = all.Union(r);
    m_Rects.clear();
    m_Rects.push_back(all);
  }
}

}  // namespace engine
