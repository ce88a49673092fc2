/*
 * Builds the tap demo in code: the camera, then a canvas with the label and the button, then the
 * hub with the controller as its child. The button and the hub are given the same EventsList, so
 * the PLAY_CLICK the button is made with is the one the controller listens for. The label is made
 * early and handed to the controller at the end.
 */
#include "app/scenes/DemoScene.h"

#include "app/scenes/DemoController.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/lang/Translation.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIImage.h"
#include "framework/EventButton.h"
#include "framework/EventController.h"
#include "framework/EventsList.h"

namespace app {
namespace {

using engine::TrLater;
engine::RectTransform* AddRect(engine::GameObject& object, engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                               engine::Vector2 offsetMin = {}, engine::Vector2 offsetMax = {}) {
  auto* rect = object.AddComponent<engine::RectTransform>();
  rect->SetAnchors(anchorMin, anchorMax);
  rect->SetOffsets(offsetMin, offsetMax);
  return rect;
}

engine::TextLabel* AddLabel(engine::GameObject& object, const char* text, float fontSize) {
  auto* label = object.AddComponent<engine::TextLabel>();
  label->SetText(text);
  label->SetFontSize(fontSize);
  return label;
}

}  // namespace

void BuildDemoScene(engine::Scene&) {
  // The camera first: the hub hands it to the camera helper when it wakes.
  engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();

  framework::EventsList* events = framework::EventsList::Packaged();
  // Leaves a scene with nothing but the camera, since the button and the hub below both need the
  // list.
  if (!events) return;  // the event list's own error is in the log

  engine::GameObject* canvas = engine::GameObject::Create("Canvas");
  AddRect(*canvas, {0, 0}, {1, 1});
  canvas->AddComponent<engine::Canvas>();

  engine::GameObject* tapsObject = engine::GameObject::Create("TapsLabel", canvas->transform());
  AddRect(*tapsObject, {0, 0.6f}, {1, 0.75f});
  // Stands until the controller's BehaviourStart writes the count itself.
  engine::TextLabel* taps = AddLabel(*tapsObject, "Taps: 0", 72.0f);

  engine::GameObject* buttonObject = engine::GameObject::Create("TapButton", canvas->transform());
  // Both anchors are the same point, so the offsets alone give the size: 160 - (-160) = 320 wide
  // and 60 - (-60) = 120 high, centred on it.
  AddRect(*buttonObject, {0.5f, 0.4f}, {0.5f, 0.4f}, {-160, -60}, {160, 60});
  buttonObject->AddComponent<engine::UIImage>()->SetColor(engine::Color::FromRgb(0x3FA7D6));
  buttonObject->AddComponent<engine::Button>();
  buttonObject->AddComponent<framework::EventButton>(events->PLAY_CLICK);
  engine::GameObject* caption = engine::GameObject::Create("Caption", buttonObject->transform());
  AddRect(*caption, {0, 0}, {1, 1});
  AddLabel(*caption, TrLater("Tap"), 56.0f);

  engine::GameObject* hubObject = engine::GameObject::Create("EventController");
  hubObject->AddComponent<framework::EventController>(events);
  engine::GameObject* controllerObject = engine::GameObject::Create("DemoController", hubObject->transform());
  // SetLabel only stores the pointer and draws nothing, so it has to come before BehaviourStart
  // for the first count to be shown.
  controllerObject->AddComponent<DemoController>()->SetLabel(taps);
}

}  // namespace app
