/*
 * Turns the frame's tap events into button presses and clicks. A press raycasts through the
 * canvases to the top-most image, climbs from it to the nearest button and keeps that button in
 * shared state; a release clicks only when the same button is found again under the pointer. A
 * cancel, or the routine watching for a long press, lets the button go without a click. The
 * pressed button is kept across frames, so it must be forgotten when it is destroyed.
 */
#include "engine/ui/PointerDispatcher.h"

#include <cstdint>
#include <vector>

#include "engine/core/FrameTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Input.h"
#include "engine/ui/UIImage.h"

namespace engine {
namespace {

// The best image so far and its rank: higher order wins, then later sequence. While image is null
// the first hit is taken whatever its order, even one below 0.
struct Hit {
  UIImage* image = nullptr;
  int order = 0;
  int sequence = -1;
};

struct State {
  Button* pressed = nullptr;
  RoutineHandle letGo;
};

State& S() {
  static State s;
  return s;
}

bool GroupBlocks(const GameObject& object) {
  const CanvasGroup* group = object.GetComponent<CanvasGroup>();
  // True when the group does not block raycasts, which makes Walk skip the object and everything
  // under it.
  return group && !group->blocksRaycasts();
}

// Walks one canvas in hierarchy order, keeping the last (top-most) image under the point.
void Walk(const GameObject& object, const Vector2& screen, int order, int& sequence, Hit& best) {
  if (!object.activeSelf() || object.IsDestroyPending() || GroupBlocks(object)) return;
  ++sequence;
  if (UIImage* image = object.GetComponent<UIImage>(); image && image->raycastTarget()) {
    const RectTransform* rect = object.GetComponent<RectTransform>();
    if (rect && PointerDispatcher::Contains(*rect, screen) &&
        (order > best.order || (order == best.order && sequence > best.sequence) || !best.image)) {
      best = {image, order, sequence};
    }
  }
  // Children come after their parent and get higher sequence numbers, so a child image at 2 covers
  // its parent's at 1.
  for (const auto& child : object.children()) Walk(*child, screen, order, sequence, best);
}

// The pressed button lets go without a click.
void Unpress() {
  if (S().pressed) S().pressed->SetPressed(false);
  S().pressed = nullptr;
}

void Press(const Vector2& screen) {
  // Lets go of an earlier button first, so no more than one is shown pressed.
  Unpress();
  UIImage* target = PointerDispatcher::Raycast(screen);
  Button* button = PointerDispatcher::ButtonFor(target);
  if (button && PointerDispatcher::IsInteractable(*button)) {
    button->SetPressed(true);
    S().pressed = button;
  }
}

// A button held still past a long press gets no event when that happens: the routine
// keeps frames coming while it is held and lets it go then, so that its look tells what a
// release will do.
Routine LetGoAtLongPress() {
  // Also ends once nothing is pressed, so the routine does not outlive a release or cancel by
  // waiting for a long press.
  co_await WaitUntil{[] { return !S().pressed || Input::IsLongPress(FrameTime::realtimeSinceStartup()); }};
  Unpress();
}

void Release(const Vector2& screen) {
  Button* pressed = S().pressed;
  // Clears the state before the click runs, so a handler that destroys the button leaves no
  // pointer to it behind.
  Unpress();
  if (!pressed) return;
  Button* under = PointerDispatcher::ButtonFor(PointerDispatcher::Raycast(screen));
  // Interactability is checked again, as it may have changed since the press.
  if (under == pressed && PointerDispatcher::IsInteractable(*pressed)) pressed->Click();
}

}  // namespace

void PointerDispatcher::Dispatch() {
  using Kind = Input::PointerEvent::Kind;
  const auto& events = Input::pointerEvents();
  // Handlers may add events (the script runner does not, but be safe): index the live size.
  for (std::size_t i = 0; i < events.size(); ++i) {
    // A copy, because a handler that adds an event may make the vector reallocate and leave a
    // reference dangling.
    const Input::PointerEvent e = events[i];
    Input::SetPointerForDispatch(e);
    switch (e.kind) {
      case Kind::kPress:
        Press(e.position);
        break;
      case Kind::kRelease:
        Release(e.position);
        break;
      case Kind::kCancel:
        Unpress();
        break;
    }
  }
  // One routine serves whichever button is held: if it is still waiting when a new press arrives,
  // it watches that one and no second is started.
  if (S().pressed && !Routines::IsRunning(S().letGo)) S().letGo = Routines::Start(nullptr, LetGoAtLongPress());
}

UIImage* PointerDispatcher::Raycast(const Vector2& screen) {
  static std::vector<Canvas*> canvases;
  static std::uint64_t foundAt = SceneManager::kNeverFound;
  SceneManager::RefreshObjectsOfType(canvases, foundAt);
  Hit best;
  for (const Canvas* canvas : canvases) {
    const GameObject* root = canvas->gameObject();
    // Nested canvases are walked as part of their top canvas.
    if (root->parent() && root->parent()->GetComponentInParent<Canvas>()) continue;
    if (!root->activeInHierarchy()) continue;
    int sequence = 0;
    // Nested canvases' images compete at this top canvas's order, not at their own.
    Walk(*root, screen, canvas->sortingOrder(), sequence, best);
  }
  return best.image;
}

Button* PointerDispatcher::ButtonFor(const UIImage* target) {
  if (!target) return nullptr;
  for (const GameObject* g = target->gameObject(); g; g = g->parent()) {
    if (Button* b = g->GetComponent<Button>()) return b;
    // Checked after the button, so a button on the canvas object itself still counts, but none
    // above it does.
    if (g->GetComponent<Canvas>()) break;
  }
  return nullptr;
}

bool PointerDispatcher::IsInteractable(const Button& button) {
  if (!button.interactable()) return false;
  const GameObject* object = button.gameObject();
  if (!object->activeInHierarchy()) return false;
  // Climbs through all ancestors, past canvases too, so one disabled group anywhere above is
  // enough to turn the button off.
  for (const GameObject* g = object; g; g = g->parent()) {
    const CanvasGroup* group = g->GetComponent<CanvasGroup>();
    if (group && (!group->interactable() || !group->blocksRaycasts())) return false;
  }
  return true;
}

Vector2 PointerDispatcher::ScreenCenterOf(const RectTransform& rect) {
  const auto& r = rect.rect();
  const Vector3 world = rect.transform()->TransformPoint({r.x + r.width * 0.5f, r.y + r.height * 0.5f, 0.0f});
  const Camera* cam = Camera::main();
  if (!cam) return {world.x, world.y};
  const Vector3 s = cam->WorldToScreenPoint(world);
  return {s.x, s.y};
}

bool PointerDispatcher::Contains(const RectTransform& rect, const Vector2& screen) {
  const Camera* cam = Camera::main();
  // Without a camera no point can be placed in the world, so raycasts hit nothing.
  if (!cam) return false;
  const Vector3 world = cam->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
  // Comparing in the rectangle's own space makes the test hold for rotated and scaled elements;
  // the edges count as inside.
  const Vector3 local = rect.transform()->InverseTransformPoint(world);
  const auto& r = rect.rect();
  return local.x >= r.x && local.x <= r.x + r.width && local.y >= r.y && local.y <= r.y + r.height;
}

void PointerDispatcher::Forget(const Button* button) {
  // Called as a button is destroyed: without it, the next Unpress would write through a dangling
  // pointer.
  if (S().pressed == button) S().pressed = nullptr;
}

// Drops the button pointer without touching the button, which may no longer exist.
void PointerDispatcher::Reset() { S() = State{}; }

}  // namespace engine
