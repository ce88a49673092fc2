#include "services/GDPR.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/io/PreferenceStore.h"
#include "services/loading.h"

namespace services {
namespace {

// Breaks the text into lines of at most `width` characters at spaces (a longer word
// keeps a line of its own). Each break replaces a space, so the text keeps its length.
std::string BreakLines(std::string text, std::size_t width) {
  std::size_t lineStart = 0;
  std::size_t lastSpace = std::string::npos;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') {
      lineStart = i + 1;
      lastSpace = std::string::npos;
      continue;
    }
    if (text[i] == ' ') lastSpace = i;
    if (i - lineStart >= width && lastSpace != std::string::npos && lastSpace > lineStart) {
      text[lastSpace] = '\n';
      lineStart = lastSpace + 1;
      lastSpace = std::string::npos;
    }
  }
  return text;
}

}  // namespace

const std::string GDPR::kConsentText =
    " personalises the advertising you see through its ad network. The network and its partners may collect "
    "and process personal data, such as device identifiers, location data, and demographic and interest data, "
    "to tailor the ads to you. If you consent, you will see ads that they believe are more relevant to you. "
    "Learn more. By agreeing, you confirm that you are over the age of 16 and that you would like to see "
    "personalised ads. If you refuse, you will still see ads, but not ones meant for you.";

void GDPR::Start() {
  if (!mainText) return;
  const std::size_t width = charactersPerLine > 0 ? static_cast<std::size_t>(charactersPerLine) : std::string::npos;
  mainText->SetText(BreakLines(std::string(kAppName) + mainString, width));
}

void GDPR::onYesClick() {
  StoreAnswer(true);
  ShowAnswerPanel(yesPanel);
}

void GDPR::onNoClick() {
  StoreAnswer(false);
  ShowAnswerPanel(noPanel);
}

void GDPR::onPLClick() { engine::Application::OpenURL(privacyPolicyUrl); }

void GDPR::onCloseClick() { engine::SceneManager::LoadScene(loading::kAdsDemoScene); }

void GDPR::StoreAnswer(bool consented) {
  engine::PreferenceStore& store = engine::PreferenceStore::Default();
  store.SetInt(kResultKey, 1);
  store.SetInt(kResultSdkKey, consented ? 1 : 0);
  // Written out now: the consent scene comes before anything that flushes the store, and
  // an answer lost to a quit would ask the player again.
  store.Flush();
}

void GDPR::ShowAnswerPanel(engine::UIImage* panel) {
  if (mainPanel) mainPanel->gameObject()->SetActive(false);
  if (panel) panel->gameObject()->SetActive(true);
}

}  // namespace services
