#include "ui/PanelFocus.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Input.h"
#include "engine/ui/PointerDispatcher.h"
#include "framework/Controllers.h"
#include "ui/KeyboardShortcuts.h"

namespace ui {
namespace {

struct ArrowKey {
  const char* key;
  engine::Vector2 direction;
};
constexpr ArrowKey kArrows[] = {{"Left", {-1, 0}}, {"Right", {1, 0}}, {"Up", {0, 1}}, {"Down", {0, -1}}};
// Screen pixels within which two buttons count as just as far, or level.
constexpr float kTiePixels = 2.0f;

engine::Vector2 CentreOf(const engine::Button& button) {
  const auto* rect = button.gameObject()->GetComponent<engine::RectTransform>();
  return rect ? engine::PointerDispatcher::ScreenCenterOf(*rect) : engine::Vector2{};
}

// The object behind a pointer kept across frames, while it is alive.
template <class T>
T* Alive(T* object, std::int32_t identity) {
  return object && engine::Object::IsAlive(identity) ? object : nullptr;
}

}  // namespace

void PanelFocus::LocateController() { framework::Controllers::Add<PanelFocus>(this); }

void PanelFocus::Update() {
  for (const engine::Input::PointerEvent& e : engine::Input::pointerEvents())
    if (e.kind == engine::Input::PointerEvent::Kind::kPress) Hide();
  // The frame leaves a button that can no longer be pressed (its panel closed).
  if (engine::Button* button = focused(); button && !KeyboardShortcuts::IsReachable(*button)) Hide();
  const std::vector<std::string> keys = engine::Input::keysDown();
  for (const std::string& key : keys) {
    bool used = false;
    for (const ArrowKey& arrow : kArrows)
      if (key == arrow.key) used = Step(arrow.direction);
    if (key == "Space") used = Press();
    if (used) engine::Input::ConsumeKey(key);
  }
}

engine::Button* PanelFocus::focused() const { return Alive(m_Focused, m_FocusedId); }

bool PanelFocus::BoardIsCovered() const { return !m_PlayClick || !KeyboardShortcuts::IsReachable(*m_PlayClick); }

std::vector<engine::Button*> PanelFocus::Reachable() const {
  std::vector<engine::Button*> all;
  engine::SceneManager::FindObjectsOfType(all);
  std::vector<engine::Button*> reachable;
  for (engine::Button* button : all)
    if (button != m_PlayClick && KeyboardShortcuts::IsReachable(*button)) reachable.push_back(button);
  return reachable;
}

bool PanelFocus::Step(engine::Vector2 direction) {
  if (!BoardIsCovered()) return false;
  engine::Button* from = focused();
  if (!from) {
    // The panel's main button first, else the first one there is.
    engine::Button* start = nullptr;
    if (m_Keys)
      for (engine::Button* button : m_Keys->m_Confirm)
        if (!start && button && KeyboardShortcuts::IsReachable(*button)) start = button;
    if (!start) {
      const std::vector<engine::Button*> reachable = Reachable();
      if (!reachable.empty()) start = reachable.front();
    }
    if (!start) return false;
    FocusOn(start);
    return true;
  }
  // The nearest button within a wide cone round the arrow's way, the distance across the
  // way counting double, so that a button straight ahead wins over one off to the side;
  // of two as near, the one first in reading order (higher, then further left).
  const engine::Vector2 origin = CentreOf(*from);
  engine::Button* best = nullptr;
  engine::Vector2 bestCentre;
  float bestScore = std::numeric_limits<float>::max();
  for (engine::Button* button : Reachable()) {
    if (button == from) continue;
    const engine::Vector2 centre = CentreOf(*button);
    const engine::Vector2 d = centre - origin;
    const float ahead = d.x * direction.x + d.y * direction.y;
    const float across = std::fabs(d.x * direction.y - d.y * direction.x);
    if (ahead <= 0.0f || across > ahead * 2.0f) continue;
    const float score = ahead + 2.0f * across;
    const bool tie = std::fabs(score - bestScore) < kTiePixels;
    const bool readFirst = centre.y > bestCentre.y + kTiePixels ||
                           (std::fabs(centre.y - bestCentre.y) <= kTiePixels && centre.x < bestCentre.x);
    if ((score < bestScore && !tie) || (tie && readFirst)) {
      bestScore = std::min(score, bestScore);
      best = button;
      bestCentre = centre;
    }
  }
  if (best) FocusOn(best);
  return true;
}

bool PanelFocus::Press() {
  if (!BoardIsCovered()) return false;
  if (engine::Button* button = focused(); button && KeyboardShortcuts::IsReachable(*button)) {
    button->Click();
    return true;
  }
  return m_Keys && KeyboardShortcuts::PressFirstReachable(m_Keys->m_Confirm);
}

void PanelFocus::FocusOn(engine::Button* button) {
  Hide();
  m_Focused = button;
  m_FocusedId = button->GetInstanceID();
  if (!m_FrameTemplate) return;
  m_Frame = engine::GameObject::Instantiate(*m_FrameTemplate, button->transform());
  m_Frame->SetActive(true);
  m_FrameId = m_Frame->GetInstanceID();
}

void PanelFocus::Hide() {
  m_Focused = nullptr;
  if (engine::GameObject* frame = Alive(m_Frame, m_FrameId)) engine::GameObject::Destroy(frame);
  m_Frame = nullptr;
}

}  // namespace ui
