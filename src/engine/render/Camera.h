#pragma once
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

namespace engine {

// An orthographic camera. It always shows at least a column of the base height and of
// the fit aspect (width / height): on a screen narrower than that column it widens its
// view height so the column still fits, so the world of a portrait game keeps its size
// on every screen shape. Screen points are in pixels from the lower-left corner.
class Camera : public Component {
 public:
  static Camera* main();

  void Awake() override;
  void OnDestroy() override;

  float baseOrthographicSize() const { return m_BaseSize; }
  void SetBaseOrthographicSize(float size) { m_BaseSize = size; }
  float fitAspect() const { return m_FitAspect; }
  void SetFitAspect(float aspect) { m_FitAspect = aspect; }
  const Color& backgroundColor() const { return m_Background; }
  void SetBackgroundColor(const Color& c) { m_Background = c; }

  // Half the height of the view in world units.
  float orthographicSize() const;
  // Screen width / height.
  float aspect() const;
  // World units per screen pixel, inverted.
  float pixelsPerUnit() const;

  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  Vector3 WorldToScreenPoint(const Vector3& world) const;

 private:
  float m_BaseSize = 5.0f;
  float m_FitAspect = 9.0f / 16.0f;
  Color m_Background = Color::FromRgb(0x1B1F2E);
};

}  // namespace engine
