#pragma once
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIImage.h"

namespace app {

// The consent screen for personalised ads. It asks once; the answer is kept as plain
// integers in the preference store, where the routing scene looks for it at every start.
class GDPR : public engine::Cloneable<GDPR, engine::Behaviour> {
 public:
  // 1 once the player has answered, either way.
  static constexpr std::string_view kResultKey = "result_gdpr";
  // 1 when the player agreed to personalised ads, 0 when they refused.
  static constexpr std::string_view kResultSdkKey = "result_gdpr_sdk";
  // Shown right before the consent paragraph, which goes on from it.
  static constexpr std::string_view kAppName = "Numrise";
  static const std::string kConsentText;

  // Shows the question: the app's name followed by mainString.
  void Start() override;

  void onYesClick();
  void onNoClick();
  // Opens the privacy policy in the system's browser.
  void onPLClick();
  // Goes on to the ads demo, as the routing scene does once an answer is stored.
  void onCloseClick();

  engine::UIImage* mainPanel = nullptr;
  engine::UIImage* yesPanel = nullptr;
  engine::UIImage* noPanel = nullptr;
  engine::TextLabel* mainText = nullptr;
  std::string mainString = kConsentText;
  // Characters per line of the question label, which does not break lines by itself.
  int charactersPerLine = 44;
  std::string privacyPolicyUrl;

 private:
  void StoreAnswer(bool consented);
  void ShowAnswerPanel(engine::UIImage* panel);
};

}  // namespace app
