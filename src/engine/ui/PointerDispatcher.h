#pragma once
#include "engine/core/Vector2.h"

namespace engine {

class Button;
class GameObject;
class RectTransform;
class UIImage;

// Hands each press and release of the frame to the top-most raycast target under the
// pointer: interface images in draw order (canvas sort order, then hierarchy order, later
// on top). A target that is not part of a button swallows the tap, so an overlay really
// blocks what lies under it. A button is clicked by a tap (see TapGesture) whose press and
// release both land on it, when it, and every canvas group above it, is interactable. A
// button stays pressed only while a release could still click it: held past a long
// press, it lets go by itself.
class PointerDispatcher {
 public:
  // Dispatches the pointer events of this frame (the frame loop's side).
  static void Dispatch();
  // The top-most raycast target under a screen point (pixels, lower-left origin).
  static UIImage* Raycast(const Vector2& screen);
  // The button that a tap on this target would press, or nullptr.
  static Button* ButtonFor(const UIImage* target);
  // Whether a button can take a tap now: interactable, active, and every canvas group
  // above it interactable.
  static bool IsInteractable(const Button& button);
  // The centre of a rectangle in screen pixels (lower-left origin).
  static Vector2 ScreenCenterOf(const RectTransform& rect);
  // Whether a screen point lies inside a rectangle.
  static bool Contains(const RectTransform& rect, const Vector2& screen);
  // A button going away is no longer pressed.
  static void Forget(const Button* button);
  // Forgets the pressed button (scene changes and tests).
  static void Reset();
};

}  // namespace engine
