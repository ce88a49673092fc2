#pragma once
#include <string>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/ui/TapGesture.h"

namespace engine {

// Touches, the mouse and keys of the current frame. Positions are screen pixels from the
// lower-left corner; the backends and the script runner feed events in window pixels
// (origin top left), which are converted here. Of the pointers' presses and releases the
// frame keeps what makes taps (see TapGesture): a press that may become a tap, the
// release that makes it one, or word that it will not.
class Input {
 public:
  struct PointerEvent {
    enum class Kind { kPress, kRelease, kCancel };
    Kind kind;
    Vector2 position;       // screen pixels, lower-left origin
    Vector2 pressPosition;  // where the tap's press went down, in the same pixels
    bool touch;
  };

  static Vector3 mousePosition();
  static int touchCount();
  static Vector2 GetTouchPosition(int index);
  // Where the press of the pointer event being handled went down (its own place for a
  // press): screen pixels, lower-left origin.
  static Vector2 pressPosition();
  // Keys pressed this frame, by name ("Escape", "M", "Return", ...).
  static bool GetKeyDown(const std::string& name);
  static const std::vector<std::string>& keysDown();
  // Takes a key out of this frame's keys once it has been acted on, so that one press
  // does one thing even when several parts of the game listen for it.
  static void ConsumeKey(const std::string& name);
  // The text typed this frame (UTF-8), as the keyboard's layout makes it.
  static const std::string& textTyped();
  // The tap events of this frame, in order.
  static const std::vector<PointerEvent>& pointerEvents();
  // Whether the press under way has been held past a long press by this real time (on
  // the clock of the events), so that its release will be no tap.
  static bool IsLongPress(double time);

  // Backend side, in window pixels; time is the moment of the event in real seconds, on
  // the clock of the platform's Now().
  static void BeginFrame();
  static void OnPointer(float windowX, float windowY, bool down, const PointerId& pointer, double time);
  static void OnPointerMove(float windowX, float windowY, const PointerId& pointer);
  // The system took a pointer away (a browser gesture, a lost capture).
  static void OnPointerCancel(const PointerId& pointer);
  // One pointer (the mouse, or one finger) pressed or released now: the script runner's
  // and the tests' side.
  static void OnPointer(float windowX, float windowY, bool down, bool touch);
  // Window pixels per point (the browser's device pixel ratio), for the tap's slop.
  static void SetPixelRatio(float windowPixelsPerPoint);
  // Forgets the pointers held (a fresh start of the engine in tests).
  static void ForgetPointers();
  static void OnKey(const std::string& name);
  static void OnText(const std::string& text);
  // While an event is handled, the pointer is where that event happened.
  static void SetPointerForDispatch(const PointerEvent& event);
  static bool HadEventsThisFrame();
};

}  // namespace engine
