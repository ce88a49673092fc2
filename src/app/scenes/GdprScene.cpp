/*
 * Builds the consent screen from plain widgets and ties them to one GDPR component. The component
 * is created before the panels because the button callbacks capture its pointer. The main panel
 * and the two answer panels are siblings under one canvas, and only the main panel starts visible.
 * At the end the finished widgets and the strings are handed to the component through its fields.
 */
#include "app/scenes/GdprScene.h"

#include <string>

#include "app/scenes/GDPR.h"
#include "app/scenes/SceneWidgets.h"
#include "engine/lang/Translation.h"
#include "services/ServiceHostsConfig.h"

namespace app {
namespace {

using engine::TrLater;
using Place = SceneWidgets::Place;

// Used by the main panel and by both answers, so whichever is shown covers the same area: 90% of
// the canvas width and 80% of its height.
const Place kPanelPlace{{0.05f, 0.1f}, {0.95f, 0.9f}};

// A thank-you panel, hidden until its answer is given.
engine::UIImage* CreateAnswerPanel(const std::string& name, engine::Transform* parent, const std::string& text,
                                   app::GDPR* consent) {
  engine::UIImage* panel = SceneWidgets::CreateImage(name, parent, kPanelPlace, SceneWidgets::kPanel);
  engine::TextLabel* label = SceneWidgets::CreateLabel("Text", panel->transform(), {{0.08f, 0.4f}, {0.92f, 0.8f}}, text,
                                                       30.0f, SceneWidgets::kText);
  label->SetBold(false);
  SceneWidgets::CreateButton("CloseButton", panel->transform(), {{0.2f, 0.12f}, {0.8f, 0.22f}}, TrLater("Continue"),
                             SceneWidgets::kAccent, SceneWidgets::kAccentText, [consent] { consent->onCloseClick(); });
  // Deactivating the panel hides its label and button with it, so nothing else needs switching
  // when an answer is shown.
  panel->gameObject()->SetActive(false);
  return panel;
}

}  // namespace

void BuildGdprScene(engine::Scene&) {
  SceneWidgets::CreateCamera();
  engine::GameObject* canvas = SceneWidgets::CreateCanvas("Canvas");
  // The component sits on an object of its own outside the canvas, so hiding a panel does not
  // deactivate it. Its fields are filled only at the end of this function.
  auto* consent = engine::GameObject::Create("GDPR")->AddComponent<app::GDPR>();

  engine::UIImage* main =
      SceneWidgets::CreateImage("MainPanel", canvas->transform(), kPanelPlace, SceneWidgets::kPanel);
  SceneWidgets::CreateLabel("Title", main->transform(), {{0.05f, 0.86f}, {0.95f, 0.96f}}, TrLater("Personalised ads"),
                            44.0f, SceneWidgets::kText);
  // The wording is not given here: the component receives it as mainString, together with this
  // label as mainText.
  engine::TextLabel* question = SceneWidgets::CreateLabel(
      "MainText", main->transform(), {{0.06f, 0.36f}, {0.94f, 0.84f}}, "", 24.0f, SceneWidgets::kText);
  question->SetBold(false);
  question->SetAlign(engine::TextLabel::Align::Left);
  SceneWidgets::CreateButton("PrivacyButton", main->transform(), {{0.2f, 0.27f}, {0.8f, 0.34f}},
                             TrLater("Privacy policy"), SceneWidgets::kQuiet, SceneWidgets::kText,
                             [consent] { consent->onPLClick(); });
  SceneWidgets::CreateButton("YesButton", main->transform(), {{0.1f, 0.14f}, {0.9f, 0.24f}},
                             TrLater("Yes, personalise my ads"), SceneWidgets::kAccent, SceneWidgets::kAccentText,
                             [consent] { consent->onYesClick(); });
  SceneWidgets::CreateButton("NoButton", main->transform(), {{0.1f, 0.03f}, {0.9f, 0.12f}}, TrLater("No, thank you"),
                             SceneWidgets::kQuiet, SceneWidgets::kText, [consent] { consent->onNoClick(); });

  consent->mainPanel = main;
  consent->yesPanel = CreateAnswerPanel("YesPanel", canvas->transform(),
                                        TrLater("Thank you!\nThe ads you see will be\npicked for you."), consent);
  consent->noPanel = CreateAnswerPanel("NoPanel", canvas->transform(),
                                       TrLater("Thank you!\nThe ads you see will not\nbe personalised."), consent);
  consent->mainText = question;
  consent->mainString = app::GDPR::kConsentText;
  consent->privacyPolicyUrl = services::ServiceHostsConfig::Packaged().privacyPolicyUrl;
}

}  // namespace app
