/*
 * Creates the basic widgets for simple scenes, each as a new object with its components already
 * set. Images and labels both start from CreateRect, which places them in their parent, and a
 * button is an image with a click listener and a child label. Callers get back the component they
 * are most likely to adjust further, and reach the object through it.
 */
#include "app/scenes/SceneWidgets.h"

#include <utility>

#include "engine/core/RectTransform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace app {

engine::GameObject* SceneWidgets::CreateCamera() {
  engine::GameObject* camera = engine::GameObject::Create("Main Camera");
  camera->transform()->SetLocalPosition({0.0f, 0.0f, -10.0f});
  camera->AddComponent<engine::Camera>()->SetBackgroundColor(kBackground);
  return camera;
}

// The backdrop is the first child, so widgets added to the canvas later lie over it and get their
// taps first.
engine::GameObject* SceneWidgets::CreateCanvas(const std::string& name) {
  engine::GameObject* canvas = engine::GameObject::Create(name);
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::Canvas>();
  // The backdrop takes the taps that miss every button.
  CreateImage("Background", canvas->transform(), {}, kBackground);
  return canvas;
}

// Anchors are set as fractions of the parent, so the element follows its size; the offsets then
// shift the corners in pixels.
engine::GameObject* SceneWidgets::CreateRect(const std::string& name, engine::Transform* parent, const Place& place) {
  engine::GameObject* object = engine::GameObject::Create(name, parent);
  auto* rect = object->AddComponent<engine::RectTransform>();
  rect->SetAnchors(place.anchorMin, place.anchorMax);
  rect->SetOffsets(place.offsetMin, place.offsetMax);
  return object;
}

engine::UIImage* SceneWidgets::CreateImage(const std::string& name, engine::Transform* parent, const Place& place,
                                           const engine::Color& color) {
  auto* image = CreateRect(name, parent, place)->AddComponent<engine::UIImage>();
  image->SetColor(color);
  return image;
}

engine::TextLabel* SceneWidgets::CreateLabel(const std::string& name, engine::Transform* parent, const Place& place,
                                             const std::string& text, float fontSize, const engine::Color& color) {
  auto* label = CreateRect(name, parent, place)->AddComponent<engine::TextLabel>();
  label->SetText(text);
  label->SetFontSize(fontSize);
  label->SetColor(color);
  label->SetFitWidth(true);
  return label;
}

// The button goes on the same object as its face image, which gives it the area to press.
engine::Button* SceneWidgets::CreateButton(const std::string& name, engine::Transform* parent, const Place& place,
                                           const std::string& text, const engine::Color& face,
                                           const engine::Color& textColor, std::function<void()> onClick) {
  engine::UIImage* image = CreateImage(name, parent, place, face);
  auto* button = image->gameObject()->AddComponent<engine::Button>();
  // The listener stays with the button, so whatever the callback captures must remain valid for as
  // long as the button can be clicked.
  button->AddListener(std::move(onClick));
  engine::TextLabel* label = CreateLabel("Label", image->transform(), {}, text, 30.0f, textColor);
  // Keeps the text 16 pixels clear of the left and right edges. The right value is negative
  // because it is measured from the upper-right anchor.
  label->gameObject()->GetComponent<engine::RectTransform>()->SetOffsets({16.0f, 0.0f}, {-16.0f, 0.0f});
  return button;
}

}  // namespace app
