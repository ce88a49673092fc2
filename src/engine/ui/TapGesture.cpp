#include "engine/ui/TapGesture.h"

#include <algorithm>

namespace engine {

TapGesture::Step TapGesture::Press(const PointerId& pointer, const Vector2& window, double time) {
  const bool wasTapping = m_Tapping;
  m_Tapping = false;
  // A press of a pointer still held means its release was lost: that press is over.
  Forget(pointer);
  std::erase_if(m_Held, [time](const Held& held) { return time - held.since > kForgottenSeconds; });
  m_Held.push_back({pointer, time});
  // A second finger makes the press under way something else (a pinch, a grab), and is
  // no tap itself.
  if (m_Held.size() > 1) return wasTapping ? Step::kCancel : Step::kNothing;
  m_Tapping = true;
  m_TapPointer = pointer;
  m_PressWindow = window;
  m_PressTime = time;
  return Step::kBegin;
}

TapGesture::Step TapGesture::Move(const PointerId& pointer, const Vector2& window) {
  // The slop holds for the whole press: a finger that slides away and comes back has
  // swiped, whatever it meant, and the tile it started on stays as it is.
  if (!IsTapPointer(pointer) || !BeyondSlop(window)) return Step::kNothing;
  m_Tapping = false;
  return Step::kCancel;
}

TapGesture::Step TapGesture::Release(const PointerId& pointer, const Vector2& window, double time) {
  const bool tapping = IsTapPointer(pointer);
  Forget(pointer);
  if (!tapping) return Step::kNothing;
  m_Tapping = false;
  // The clock is the events' own, so a frame that comes late does not make a long press
  // of a short one, nor a resting window a short one of a long one.
  if (BeyondSlop(window) || time - m_PressTime > kLongPressSeconds) return Step::kCancel;
  return Step::kTap;
}

TapGesture::Step TapGesture::Cancel(const PointerId& pointer) {
  const bool tapping = IsTapPointer(pointer);
  Forget(pointer);
  if (!tapping) return Step::kNothing;
  m_Tapping = false;
  return Step::kCancel;
}

void TapGesture::Reset() {
  m_Held.clear();
  m_Tapping = false;
}

void TapGesture::SetPixelRatio(float windowPixelsPerPoint) {
  m_PixelRatio = windowPixelsPerPoint > 0.0f ? windowPixelsPerPoint : 1.0f;
}

bool TapGesture::BeyondSlop(const Vector2& window) const {
  return (window - m_PressWindow).Length() > kSlopPoints * m_PixelRatio;
}

void TapGesture::Forget(const PointerId& pointer) {
  std::erase_if(m_Held, [&pointer](const Held& held) { return held.pointer == pointer; });
}

}  // namespace engine
