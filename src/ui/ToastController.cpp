#include "ui/ToastController.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/lang/TextFormat.h"
#include "engine/ui/TextLabel.h"
#include "framework/Controllers.h"
#include "persistence/DataController.h"
#include "ui/ObjectSwitch.h"

namespace ui {
namespace {

// The width of a regular letter per unit of font size, on average over mixed text, and
// the room the chip leaves each side of its text.
constexpr float kLetterWidth = 0.52f;
constexpr float kPadding = 30.0f;
constexpr float kMinWidth = 180.0f;

}  // namespace

void ToastController::LocateController() { framework::Controllers::Add<ToastController>(this); }

void ToastController::Update() {
  // A save that cannot be written is kept by the data controller until someone shows it;
  // the player hears of it here, once.
  if (std::optional<std::string> notice = persistence::DataController::TakeSaveNotice()) Show(*notice);
  if (isShown() && !m_Timer.isRunning()) Hide();
}

void ToastController::Show(const std::string& text) {
  if (!m_Root || !m_Text) return;
  // Nothing to say clears what shows; a message is one line, however it was written.
  if (text.empty()) {
    Hide();
    return;
  }
  std::string line = text;
  std::replace(line.begin(), line.end(), '\n', ' ');
  m_Text->SetText(line);
  if (auto* rect = m_Root->GetComponent<engine::RectTransform>()) {
    const float half = WidthFor(line) / 2.0f;
    rect->SetOffsets({-half, rect->offsetMin().y}, {half, rect->offsetMax().y});
  }
  // Off and on again, so that a replacing message arrives as the first one did.
  ObjectSwitch::Off(m_Root);
  ObjectSwitch::On(m_Root);
  m_Timer.Start(m_Seconds);
}

void ToastController::Hide() {
  ObjectSwitch::Off(m_Root);
  m_Timer.Stop();
}

bool ToastController::isShown() const { return ObjectSwitch::IsOn(m_Root); }

std::string ToastController::text() const { return isShown() && m_Text ? m_Text->plainText() : std::string(); }

float ToastController::WidthFor(const std::string& text) const {
  const float fontSize = m_Text ? m_Text->fontSize() : 0.0f;
  const float estimate = kLetterWidth * fontSize * static_cast<float>(engine::TextColumns(text)) + 2.0f * kPadding;
  return std::clamp(estimate, kMinWidth, std::max(kMinWidth, m_MaxWidth));
}

}  // namespace ui
