#include "app/scenes/AdsDemoScene.h"

#include <string>

#include "app/scenes/SceneWidgets.h"
#include "engine/core/SceneManager.h"
#include "engine/lang/Translation.h"
#include "services/AdsManager.h"

namespace app {
namespace {

using engine::TrLater;
using Place = SceneWidgets::Place;

// The manager may be the one kept from an earlier scene; without one the button does
// nothing.
void WithAds(void (services::AdsManager::*action)()) {
  if (services::AdsManager::Ins) (services::AdsManager::Ins->*action)();
}

// The n-th button from the top of the column.
Place Row(int n) {
  const float top = 0.78f - 0.11f * static_cast<float>(n);
  return {{0.15f, top - 0.08f}, {0.85f, top}};
}

}  // namespace

void BuildAdsDemoScene(engine::Scene&) {
  SceneWidgets::CreateCamera();
  // The first manager of the run survives into later scenes; one made here by a later
  // visit removes itself.
  engine::GameObject::Create("AdsManager")->AddComponent<services::AdsManager>();

  engine::GameObject* canvas = SceneWidgets::CreateCanvas("Canvas");
  SceneWidgets::CreateLabel("Title", canvas->transform(), {{0.05f, 0.84f}, {0.95f, 0.94f}}, TrLater("Ads demo"), 56.0f,
                            SceneWidgets::kText);
  const struct {
    const char* name;
    const char* text;
    void (services::AdsManager::*action)();
  } buttons[] = {
      {"BannerButton", TrLater("Show banner"), &services::AdsManager::ShowBanner},
      {"HideBannerButton", TrLater("Hide banner"), &services::AdsManager::HideBanner},
      {"InterstitialButton", TrLater("Interstitial"), &services::AdsManager::Full},
      {"VideoButton", TrLater("Rewarded video"), &services::AdsManager::Video},
  };
  int row = 0;
  for (const auto& button : buttons) {
    SceneWidgets::CreateButton(button.name, canvas->transform(), Row(row++), button.text, SceneWidgets::kQuiet,
                               SceneWidgets::kText, [action = button.action] { WithAds(action); });
  }
  SceneWidgets::CreateButton("PlayButton", canvas->transform(), Row(row), TrLater("Play"), SceneWidgets::kAccent,
                             SceneWidgets::kAccentText, [] { engine::SceneManager::LoadScene(1); });
}

}  // namespace app
