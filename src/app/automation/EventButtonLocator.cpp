/*
 * Searches the scene's event buttons by the name of their event object and tests each candidate
 * with the pointer dispatcher's own raycast. A candidate that wins the raycast ends the search;
 * otherwise the first usable one is remembered as a fallback.
 */
#include "app/automation/EventButtonLocator.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerDispatcher.h"
#include "framework/EventButton.h"
#include "framework/EventObject.h"

namespace app {

bool EventButtonLocator::Locate(const std::string& event, engine::Vector2& screen, std::string& why) {
  std::vector<framework::EventButton*> buttons;
  engine::SceneManager::FindObjectsOfType(buttons);
  bool found = false;
  for (const framework::EventButton* eb : buttons) {
    if (!eb->eventObj() || eb->eventObj()->name() != event) continue;
    const engine::GameObject* g = eb->gameObject();
    const engine::Button* button = g->GetComponent<engine::Button>();
    const engine::RectTransform* rect = g->GetComponent<engine::RectTransform>();
    // An event button may lack a Button or a RectTransform; it is passed over, as one that takes
    // no taps is.
    if (!button || !rect || !engine::PointerDispatcher::IsInteractable(*button)) continue;
    const engine::Vector2 centre = engine::PointerDispatcher::ScreenCenterOf(*rect);
    if (engine::PointerDispatcher::ButtonFor(engine::PointerDispatcher::Raycast(centre)) == button) {
      screen = centre;
      return true;
    }
    // Set once, so later covered buttons don't replace the first; a reachable one still overrides
    // it above.
    if (!found) {
      screen = centre;
      found = true;
    }
  }
  if (!found) why = "no active, interactable button raises " + event;
  return found;
}

}  // namespace app
