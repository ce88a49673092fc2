#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Vector2.h"

namespace engine {

// A finger (by the system's id for it) or the mouse.
struct PointerId {
  bool touch = false;
  std::int64_t id = 0;
  bool operator==(const PointerId&) const = default;
};

// Tells a tap from the other things a finger or the mouse does on the screen. A tap is
// one pointer pressed while no other is down and released within the slop of where it
// went down, before a long press: a swipe, a second finger or a finger resting on a tile
// is no tap. Fed every pointer event in the order the system gave them; each answers
// what it means for the tap under way.
class TapGesture {
 public:
  // How far a tap may travel, in points (CSS pixels in the browser; window pixels of the
  // desktop, where a point is a pixel). A fingertip rolls 1 to 2 mm on the glass while it
  // taps; 16 points are about 2.5 mm on a phone (whose point is about 1/160 inch) and a
  // quarter of a tile on a phone 390 points wide, so a small roll stays a tap and a
  // deliberate slide does not.
  static constexpr float kSlopPoints = 16.0f;
  // A press held longer is a long press, which the game gives no meaning.
  static constexpr double kLongPressSeconds = 0.5;
  // A pointer held this long when another goes down is taken as one whose release was
  // lost (a window that lost the pointer mid-press, a system gesture that ate it), so that
  // one lost release cannot make every later tap a second finger.
  static constexpr double kForgottenSeconds = 10.0;

  enum class Step {
    kNothing,  // no tap begins, ends or breaks off
    kBegin,    // a press that may become a tap
    kTap,      // the release that makes it a tap
    kCancel,   // the press under way will be no tap
  };

  // Positions are in window pixels; times in real seconds of one clock.
  Step Press(const PointerId& pointer, const Vector2& window, double time);
  Step Move(const PointerId& pointer, const Vector2& window);
  Step Release(const PointerId& pointer, const Vector2& window, double time);
  // The system took the pointer away (a browser gesture, a lost capture).
  Step Cancel(const PointerId& pointer);
  // Forgets every pointer held (a fresh start).
  void Reset();

  // Whether the press under way has been held past a long press by this time, so that
  // its release will be no tap.
  bool IsLongPress(double time) const { return m_Tapping && time - m_PressTime > kLongPressSeconds; }

  // Window pixels per point: the browser's device pixel ratio.
  void SetPixelRatio(float windowPixelsPerPoint);
  // Where the press of the tap under way (or just ended) went down, in window pixels.
  const Vector2& pressWindow() const { return m_PressWindow; }

 private:
  bool IsTapPointer(const PointerId& pointer) const { return m_Tapping && m_TapPointer == pointer; }
  bool BeyondSlop(const Vector2& window) const;
  void Forget(const PointerId& pointer);

  struct Held {
    PointerId pointer;
    double since = 0.0;
  };
  std::vector<Held> m_Held;
  bool m_Tapping = false;
  PointerId m_TapPointer;
  Vector2 m_PressWindow;
  double m_PressTime = 0.0;
  float m_PixelRatio = 1.0f;
};

}  // namespace engine
