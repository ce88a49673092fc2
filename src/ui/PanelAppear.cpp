#include "ui/PanelAppear.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/MotionHelper.h"

namespace ui {

void PanelAppear::OnEnable() {
  m_Tween.Kill(false);
  engine::Transform* t = transform();
  engine::Tween sequence = engine::Tween::Sequence();
  // With reduced motion the panel only fades in, and quicker.
  const bool grow = !framework::MotionHelper::IsReduced();
  const float duration = framework::MotionHelper::Seconds(m_Duration);
  t->SetLocalScale({1.0f, 1.0f, 1.0f});
  if (grow && m_StartScale != 1.0f) {
    t->SetLocalScale({m_StartScale, m_StartScale, 1.0f});
    sequence.Join(engine::Tween::Scale(t, {1.0f, 1.0f, 1.0f}, duration).SetEase(engine::Ease::OutBack));
  }
  if (auto* group = gameObject()->GetComponent<engine::CanvasGroup>()) {
    group->SetAlpha(0.0f);
    sequence.Join(engine::Tween::Fade(group, 1.0f, duration * 0.8f).SetEase(engine::Ease::OutQuad));
  }
  m_Tween = sequence.Play();
}

void PanelAppear::OnDisable() {
  // Leave the panel whole, so that it is right the next time it shows even if the
  // animation was cut short.
  m_Tween.Kill(true);
}

}  // namespace ui
