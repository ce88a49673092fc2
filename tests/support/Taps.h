#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Vector2.h"
#include "engine/loop/FrameLoop.h"
#include "engine/render/Screen.h"
#include "engine/ui/Input.h"
#include "engine/ui/PointerDispatcher.h"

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
