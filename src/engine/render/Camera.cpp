/*
 * Converts between screen pixels and world units for an orthographic view, and keeps one camera as
 * the main one. Sizes are worked out from Screen at each call, so a resize needs no update here.
 */
#include "engine/render/Camera.h"

#include "engine/core/Transform.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {
Camera* g_main = nullptr;
}

Camera* Camera::main() { return g_main; }

void Camera::Awake() {
  // The first camera to wake stays main until destroyed; cameras already awake don't take its
  // place then.
  if (!g_main) g_main = this;
}

void Camera::OnDestroy() {
  if (g_main == this) g_main = nullptr;
}

float Camera::aspect() const { return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()); }

float Camera::orthographicSize() const {
  const float a = aspect();
  // With base 5 and fit 0.5625, an aspect of 0.5 gives 5.625, keeping the half width at 2.8125.
  return a >= m_FitAspect ? m_BaseSize : m_BaseSize * m_FitAspect / a;
}

float Camera::pixelsPerUnit() const { return static_cast<float>(Screen::height()) / (2.0f * orthographicSize()); }

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  const float ppu = pixelsPerUnit();
  const Vector3 c = transform() ? transform()->position() : Vector3{};
  return {c.x + (screen.x - Screen::width() * 0.5f) / ppu, c.y + (screen.y - Screen::height() * 0.5f) / ppu, screen.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  const float ppu = pixelsPerUnit();
  const Vector3 c = transform() ? transform()->position() : Vector3{};
  return {(world.x - c.x) * ppu + Screen::width() * 0.5f, (world.y - c.y) * ppu + Screen::height() * 0.5f, world.z};
}

}  // namespace engine
