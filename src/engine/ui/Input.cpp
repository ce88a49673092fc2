/*
 * Collects a frame's pointer, key and text input in one shared state. Backend calls pass pointer
 * changes through the tap gesture, and only the steps it reports become events for the dispatcher.
 * BeginFrame must come before the frame's input is fed, since it empties the lists; the gesture,
 * mouse and press positions outlast it, so a tap may span several frames.
 */
#include "engine/ui/Input.h"

#include <algorithm>

#include "engine/core/FrameTime.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {
struct State {
  Vector2 mouse;
  Vector2 press;
  std::vector<Vector2> touches;
  std::vector<std::string> keys;
  std::string text;
  std::vector<Input::PointerEvent> events;
  TapGesture tap;
  bool hadEvents = false;
};
State& S() {
  static State s = [] {
    State st;
    st.keys.reserve(8);
    st.events.reserve(16);
    st.touches.reserve(4);
    return st;
  }();
  return s;
}
// Flips y: on a screen 960 pixels high, a window y of 100 becomes 860.
Vector2 ToScreen(const Vector2& window) { return {window.x, static_cast<float>(Screen::height()) - window.y}; }

// Keeps what the tap gesture made of an event for the dispatcher.
void Keep(TapGesture::Step step, const Vector2& window, bool touch) {
  using Kind = Input::PointerEvent::Kind;
  using Step = TapGesture::Step;
  if (step == Step::kNothing) return;
  // Any step other than a begin or a tap becomes a cancel, so a pressed button is let go.
  const Kind kind = step == Step::kBegin ? Kind::kPress : step == Step::kTap ? Kind::kRelease : Kind::kCancel;
  // The gesture has already taken the event here, so its press point must still be readable after
  // a tap or cancel.
  S().events.push_back({kind, ToScreen(window), ToScreen(S().tap.pressWindow()), touch});
}
}  // namespace

Vector3 Input::mousePosition() { return {S().mouse.x, S().mouse.y, 0.0f}; }
int Input::touchCount() { return static_cast<int>(S().touches.size()); }
Vector2 Input::GetTouchPosition(int index) {
  const auto& t = S().touches;
  // An index out of range gives a default vector instead of reading past the list.
  return index >= 0 && index < static_cast<int>(t.size()) ? t[static_cast<std::size_t>(index)] : Vector2{};
}
Vector2 Input::pressPosition() { return S().press; }
bool Input::GetKeyDown(const std::string& name) {
  const auto& k = S().keys;
  return std::find(k.begin(), k.end(), name) != k.end();
}
const std::vector<std::string>& Input::keysDown() { return S().keys; }
// Removes each entry of that name, so a key queued twice in a frame is gone for later listeners
// too.
void Input::ConsumeKey(const std::string& name) { std::erase(S().keys, name); }
const std::vector<Input::PointerEvent>& Input::pointerEvents() { return S().events; }
bool Input::IsLongPress(double time) { return S().tap.IsLongPress(time); }

const std::string& Input::textTyped() { return S().text; }

void Input::BeginFrame() {
  State& s = S();
  s.keys.clear();
  s.text.clear();
  s.events.clear();
  s.touches.clear();
  s.hadEvents = false;
}

void Input::OnPointer(float windowX, float windowY, bool down, const PointerId& pointer, double time) {
  State& s = S();
  const Vector2 window{windowX, windowY};
  s.mouse = ToScreen(window);
  s.hadEvents = true;
  Keep(down ? s.tap.Press(pointer, window, time) : s.tap.Release(pointer, window, time), window, pointer.touch);
}

void Input::OnPointerMove(float windowX, float windowY, const PointerId& pointer) {
  State& s = S();
  const Vector2 window{windowX, windowY};
  s.mouse = ToScreen(window);
  s.hadEvents = true;
  Keep(s.tap.Move(pointer, window), window, pointer.touch);
}

void Input::OnPointerCancel(const PointerId& pointer) {
  State& s = S();
  s.hadEvents = true;
  // A cancel brings no position of its own, so its event is placed where the press went down and
  // the mouse stays put.
  Keep(s.tap.Cancel(pointer), s.tap.pressWindow(), pointer.touch);
}

void Input::OnPointer(float windowX, float windowY, bool down, bool touch) {
  OnPointer(windowX, windowY, down, PointerId{touch, 0}, FrameTime::realtimeSinceStartup());
}

void Input::SetPixelRatio(float windowPixelsPerPoint) { S().tap.SetPixelRatio(windowPixelsPerPoint); }

void Input::ForgetPointers() { S().tap.Reset(); }

void Input::OnKey(const std::string& name) {
  S().keys.push_back(name);
  S().hadEvents = true;
}

void Input::OnText(const std::string& text) {
  S().text += text;
  S().hadEvents = true;
}

void Input::SetPointerForDispatch(const PointerEvent& event) {
  State& s = S();
  s.mouse = event.position;
  s.press = event.pressPosition;
  s.touches.clear();
  // Only a touch press counts as a touch: touchCount is 1 while it is handled, and 0 again for the
  // release.
  if (event.kind == PointerEvent::Kind::kPress && event.touch) s.touches.push_back(event.position);
}

bool Input::HadEventsThisFrame() { return S().hadEvents; }

}  // namespace engine
