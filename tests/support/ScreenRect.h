/*
 * Turns a laid-out interface object into an upright box in screen pixels, so that tests can
 * compare places on screen. Of takes the rectangle's corners through the object's transform and
 * the main camera; Overlaps and Inside then compare that box with another, or with the whole
 * window as given by Screen.
 */
#pragma once
#include <algorithm>
#include <ostream>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace testsupport {

// Where an interface object lies on screen after the last layout, in pixels from the
// lower-left corner: what a player sees of its rectangle, scale and all.
struct ScreenRect {
  float left = 0, bottom = 0, right = 0, top = 0;

  static ScreenRect Of(const engine::GameObject& object) {
    const auto* rect = object.GetComponent<engine::RectTransform>();
    const auto& r = rect->rect();
    // Starts inside out, so the first corner replaces all four sides; taking min and max keeps
    // left below right even for a turned or mirrored object.
    ScreenRect out{1e9f, 1e9f, -1e9f, -1e9f};
    for (const float fx : {0.0f, 1.0f}) {
      for (const float fy : {0.0f, 1.0f}) {
        const engine::Vector3 world = object.transform()->TransformPoint({r.x + r.width * fx, r.y + r.height * fy, 0});
        const engine::Vector3 screen = engine::Camera::main()->WorldToScreenPoint(world);
        out.left = std::min(out.left, screen.x);
        out.right = std::max(out.right, screen.x);
        out.bottom = std::min(out.bottom, screen.y);
        out.top = std::max(out.top, screen.y);
      }
    }
    return out;
  }

  // Boxes that only share an edge, such as 0 to 10 and 10 to 20, do not overlap.
  bool Overlaps(const ScreenRect& other) const {
    return left < other.right && other.left < right && bottom < other.top && other.bottom < top;
  }
  bool Inside(const ScreenRect& other) const {
    return left >= other.left && right <= other.right && bottom >= other.bottom && top <= other.top;
  }
  static ScreenRect Screen(int width, int height) {
    return {0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
  }
};

inline std::ostream& operator<<(std::ostream& out, const ScreenRect& r) {
  return out << "[" << r.left << ", " << r.bottom << " .. " << r.right << ", " << r.top << "]";
}

}  // namespace testsupport
