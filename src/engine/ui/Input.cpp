#include "engine/ui/Input.h"

#include <algorithm>

#include "engine/render/Screen.h"

namespace engine {
namespace {
struct State {
  Vector2 mouse;
  std::vector<Vector2> touches;
  std::vector<std::string> keys;
  std::vector<Input::PointerEvent> events;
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
Vector2 ToScreen(float windowX, float windowY) { return {windowX, static_cast<float>(Screen::height()) - windowY}; }
}  // namespace

Vector3 Input::mousePosition() { return {S().mouse.x, S().mouse.y, 0.0f}; }
int Input::touchCount() { return static_cast<int>(S().touches.size()); }
Vector2 Input::GetTouchPosition(int index) {
  const auto& t = S().touches;
  return index >= 0 && index < static_cast<int>(t.size()) ? t[static_cast<std::size_t>(index)] : Vector2{};
}
bool Input::GetKeyDown(const std::string& name) {
  const auto& k = S().keys;
  return std::find(k.begin(), k.end(), name) != k.end();
}
const std::vector<std::string>& Input::keysDown() { return S().keys; }
void Input::ConsumeKey(const std::string& name) { std::erase(S().keys, name); }
const std::vector<Input::PointerEvent>& Input::pointerEvents() { return S().events; }

void Input::BeginFrame() {
  State& s = S();
  s.keys.clear();
  s.events.clear();
  s.touches.clear();
  s.hadEvents = false;
}

void Input::OnPointerMove(float windowX, float windowY) {
  S().mouse = ToScreen(windowX, windowY);
  S().hadEvents = true;
}

void Input::OnPointer(float windowX, float windowY, bool down, bool touch) {
  const Vector2 p = ToScreen(windowX, windowY);
  S().mouse = p;
  S().events.push_back({p, down, touch});
  S().hadEvents = true;
}

void Input::OnKey(const std::string& name) {
  S().keys.push_back(name);
  S().hadEvents = true;
}

void Input::SetPointerForDispatch(const Vector2& screen, bool touchDown) {
  State& s = S();
  s.mouse = screen;
  s.touches.clear();
  if (touchDown) s.touches.push_back(screen);
}

bool Input::HadEventsThisFrame() { return S().hadEvents; }

}  // namespace engine
