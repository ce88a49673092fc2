#pragma once
#include <string>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

// Touches, the mouse and keys of the current frame. Positions are screen pixels from the
// lower-left corner; the backends and the script runner feed events in window pixels
// (origin top left), which are converted here.
class Input {
 public:
  struct PointerEvent {
    Vector2 position;  // screen pixels, lower-left origin
    bool down;         // press (true) or release (false)
    bool touch;
  };

  static Vector3 mousePosition();
  static int touchCount();
  static Vector2 GetTouchPosition(int index);
  // Keys pressed this frame, by name ("Escape", "M", "Return", ...).
  static bool GetKeyDown(const std::string& name);
  static const std::vector<std::string>& keysDown();
  // Takes a key out of this frame's keys once it has been acted on, so that one press
  // does one thing even when several parts of the game listen for it.
  static void ConsumeKey(const std::string& name);
  // Press and release events of this frame, in order.
  static const std::vector<PointerEvent>& pointerEvents();

  // Backend side, in window pixels.
  static void BeginFrame();
  static void OnPointerMove(float windowX, float windowY);
  static void OnPointer(float windowX, float windowY, bool down, bool touch);
  static void OnKey(const std::string& name);
  // While an event is handled, the pointer is where that event happened.
  static void SetPointerForDispatch(const Vector2& screen, bool touchDown);
  static bool HadEventsThisFrame();
};

}  // namespace engine
