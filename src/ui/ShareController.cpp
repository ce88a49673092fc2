/*
 * Answers UI_SHARE by building a line from the live board and score, copying it to the clipboard
 * and showing a toast that matches the outcome. The line is built at the moment of sharing, so it
 * reports the highest number and score as they stand then.
 */
#include "ui/ShareController.h"

#include "board/Board.h"
#include "board/Game.h"
#include "engine/core/GameObject.h"
#include "engine/lang/TextFormat.h"
#include "engine/lang/Translation.h"
#include "engine/ui/Clipboard.h"
#include "framework/Components.h"
#include "framework/Controllers.h"
#include "framework/EventController.h"
#include "framework/EventsList.h"
#include "framework/StringHelper.h"
#include "ui/ToastController.h"

namespace ui {

void ShareController::LocateController() { framework::Controllers::Add<ShareController>(this); }

bool ShareController::IsActive() const { return gameObject()->activeSelf(); }

void ShareController::SetListenEvents(framework::EventController& controller, const framework::EventsList& events) {
  controller.ListenEvent(events.UI_SHARE, [this](framework::EventParam) { Share(); });
}

bool ShareController::Share() {
  const bool copied = engine::Clipboard::Copy(ShareText());
  // The toast is optional: without a ToastController the copy still happens, and the caller still
  // learns its result.
  if (auto* toast = framework::Controllers::Get<ToastController>()) toast->Show(copied ? kCopied : kNoClipboard);
  return copied;
}

std::string ShareController::ShareText() {
  // Both numbers arrive as text already formatted by StringHelper, which fills the %d places.
  return engine::FormatText(engine::Tr("I reached %d in numrise with %d points"),
                            {framework::StringHelper::GetNumber(framework::Components::GameBoard.maxNumber),
                             framework::StringHelper::GetNumber(framework::Components::GameData.score)});
}

}  // namespace ui
