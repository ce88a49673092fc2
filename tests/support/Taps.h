#pragma once
#include "engine/FrameLoop.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/PointerDispatcher.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/Vector2.h"

namespace testsupport {

// A tap through the real input path: press and release at a screen point (pixels from
// the lower-left corner), then one frame.
inline void TapScreenPoint(const engine::Vector2& screen) {
  const float windowY = static_cast<float>(engine::Screen::height()) - screen.y;
  engine::Input::OnPointer(screen.x, windowY, true, false);
  engine::Input::OnPointer(screen.x, windowY, false, false);
  engine::FrameLoop::Step();
}

// A tap on the centre of an interface object, as laid out in the last frame.
inline void TapCentreOf(const engine::GameObject& object) {
  TapScreenPoint(engine::PointerDispatcher::ScreenCenterOf(*object.GetComponent<engine::RectTransform>()));
}

}  // namespace testsupport
