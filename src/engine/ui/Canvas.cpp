/*
 * Sizes each active canvas to the main camera's view, then lays out the rectangles below it from
 * parent to child, as each child is placed against its parent's finished rectangle.
 */
#include "engine/ui/Canvas.h"

#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

constexpr float kReferenceHeight = 960.0f;

void LayoutChildren(GameObject& object, const RectTransform::Rect& rect, float unitsPerPixel) {
  for (const auto& child : object.children()) {
    if (!child->activeSelf()) continue;
    auto* rt = child->GetComponent<RectTransform>();
    // A child without a RectTransform ends the descent, so nothing below it is laid out.
    if (!rt) continue;
    rt->Layout(rect, unitsPerPixel);
    LayoutChildren(*child, rt->rect(), unitsPerPixel);
  }
}

}  // namespace

float Canvas::UnitsPerReferencePixel() {
  const Camera* cam = Camera::main();
  // Uses the base size, not the current one the view is measured with. Without a camera: 2 * 5 /
  // 960, about 0.0104 units per pixel.
  const float base = cam ? cam->baseOrthographicSize() : 5.0f;
  return 2.0f * base / kReferenceHeight;
}

void Canvas::LayoutAll() {
  static std::vector<Canvas*> canvases;
  static std::uint64_t foundAt = SceneManager::kNeverFound;
  SceneManager::RefreshObjectsOfType(canvases, foundAt);
  const Camera* cam = Camera::main();
  const float halfH = cam ? cam->orthographicSize() : 5.0f;
  const float halfW = halfH * (cam ? cam->aspect() : 9.0f / 16.0f);
  const Vector3 center = cam && cam->transform() ? cam->transform()->position() : Vector3{};
  const float unitsPerPixel = UnitsPerReferencePixel();
  for (Canvas* canvas : canvases) {
    GameObject* g = canvas->gameObject();
    if (!g->activeInHierarchy()) continue;
    auto* rt = g->GetComponent<RectTransform>();
    if (!rt) continue;
    // Only a root canvas follows the camera; a nested one keeps its position.
    if (!g->parent()) g->transform()->SetLocalPosition({center.x, center.y, 0.0f});
    rt->SetRect({-halfW, -halfH, 2.0f * halfW, 2.0f * halfH});
    LayoutChildren(*g, rt->rect(), unitsPerPixel);
  }
}

}  // namespace engine
