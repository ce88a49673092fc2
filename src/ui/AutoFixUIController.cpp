#include "ui/AutoFixUIController.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "framework/Controllers.h"
#include "ui/PotraitUI.h"
#include "ui/SquareBoxUI.h"

namespace ui {

void AutoFixUIController::LocateController() { framework::Controllers::Add<AutoFixUIController>(this); }

bool AutoFixUIController::IsActive() const { return gameObject()->activeSelf(); }

void AutoFixUIController::BehaviourStart() {
  // Rectangles are laid out by the frame's render; each pass here needs them current.
  std::vector<PotraitUI*> portraits;
  engine::SceneManager::FindObjectsOfType(portraits);
  for (PotraitUI* portrait : portraits) portrait->Refresh();
  engine::Canvas::LayoutAll();
  std::vector<SquareBoxUI*> squares;
  engine::SceneManager::FindObjectsOfType(squares);
  for (SquareBoxUI* square : squares) square->Refresh();
  engine::Canvas::LayoutAll();
}

}  // namespace ui
