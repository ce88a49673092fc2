#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/lang/Translation.h"
#include "framework/IController.h"
#include "framework/IEventListener.h"

namespace ui {

// The share buttons of the pause panel and the end screens: the game's result goes on
// the system clipboard as one line, and a short toast says whether it got there.
class ShareController : public engine::Behaviour, public framework::IController, public framework::IEventListener {
 public:
  static constexpr const char* kCopied = engine::TrLater("Copied");
  static constexpr const char* kNoClipboard = engine::TrLater("No clipboard to copy to");

  void LocateController() override;
  bool IsActive() const override;
  void SetListenEvents(framework::EventController& controller, const framework::EventsList& events) override;

  // Copies the result of this game; false where no clipboard took it.
  bool Share();
  // The line that is shared: the board's highest number and the score of this game.
  static std::string ShareText();
};

}  // namespace ui
