#include "app/scenes/GDPR.h"

#include <utility>

#include "app/scenes/loading.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/io/PreferenceStore.h"
#include "engine/lang/Translation.h"

namespace app {
namespace {

// Whether a character is written wide and may end a line by itself, as the characters of
// Chinese, Japanese and Korean do (their texts have no spaces to break at).
bool IsWide(char32_t c) {
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60);
}

// The character at text[at] and its length in bytes (a stray byte counts as one).
std::pair<char32_t, std::size_t> CharacterAt(const std::string& text, std::size_t at) {
  const auto byte = static_cast<unsigned char>(text[at]);
  const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
  if (length == 1 || at + length > text.size()) return {byte, 1};
  char32_t c = byte & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) c = (c << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
  return {c, length};
}

// Breaks the text into lines of at most `width` columns (a character, two for a wide one)
// at spaces, which the breaks replace, or after a wide character; a longer word keeps a
// line of its own.
std::string BreakLines(const std::string& text, std::size_t width) {
  std::string out;
  out.reserve(text.size() + 16);
  std::size_t columns = 0;
  std::size_t lastBreak = std::string::npos;  // in out: a space, or the end of a wide character
  std::size_t columnsAtBreak = 0;
  bool breakIsSpace = false;
  for (std::size_t at = 0; at < text.size();) {
    const auto [c, length] = CharacterAt(text, at);
    out.append(text, at, length);
    at += length;
    if (c == '\n') {
      columns = 0;
      lastBreak = std::string::npos;
      continue;
    }
    columns += IsWide(c) ? 2 : 1;
    if (c == ' ') {
      lastBreak = out.size() - 1;
      columnsAtBreak = columns;
      breakIsSpace = true;
    }
    if (columns > width && lastBreak != std::string::npos) {
      if (breakIsSpace) {
        out[lastBreak] = '\n';
      } else {
        out.insert(lastBreak, 1, '\n');
      }
      columns -= columnsAtBreak;
      lastBreak = std::string::npos;
    }
    if (IsWide(c)) {
      lastBreak = out.size();
      columnsAtBreak = columns;
      breakIsSpace = false;
    }
  }
  return out;
}

}  // namespace

const std::string GDPR::kConsentText = engine::TrLater(
    " personalises the advertising you see through its ad network. The network and its partners may collect "
    "and process personal data, such as device identifiers, location data, and demographic and interest data, "
    "to tailor the ads to you. If you consent, you will see ads that they believe are more relevant to you. "
    "Learn more. By agreeing, you confirm that you are over the age of 16 and that you would like to see "
    "personalised ads. If you refuse, you will still see ads, but not ones meant for you.");

void GDPR::Start() {
  if (!mainText) return;
  const std::size_t width = charactersPerLine > 0 ? static_cast<std::size_t>(charactersPerLine) : std::string::npos;
  mainText->SetText(BreakLines(std::string(kAppName) + engine::Tr(mainString), width));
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

}  // namespace app
