/*
 * Holds the steps both end-screen variants build on: score texts, closing the game-over screen and
 * the timed star offer. A variant's ShowGetStar calls ShowGetStarCore, which starts the countdown
 * routine; on expiry the routine calls back into the variant's HideGetStar and then raises the
 * decline event. SetCommonUI supplies the board objects that the variants switch.
 */
#include "ui/ArtController.h"

#include "board/BoardData.h"
#include "engine/core/GameObject.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIImage.h"
#include "framework/Components.h"
#include "framework/Controllers.h"
#include "framework/EventController.h"
#include "framework/EventsList.h"
#include "framework/StringHelper.h"
#include "ui/ObjectSwitch.h"
#include "ui/UIController.h"

namespace ui {

bool ArtController::IsActive() const { return gameObject()->activeSelf(); }

// Looked up once. If no UIController is registered by now the pointer stays null, and the steps
// that go through it are skipped.
void ArtController::BehaviourAwake() { m_UIController = framework::Controllers::Get<UIController>(); }

void ArtController::SetCommonUI(engine::GameObject* playArea, engine::GameObject* boardView,
                                engine::GameObject* boardUI, engine::GameObject* boardPlay) {
  m_PlayArea = playArea;
  m_BoardView = boardView;
  m_BoardUI = boardUI;
  m_BoardPlay = boardPlay;
}

void ArtController::HideGameOver() {
  if (m_UIController) m_UIController->HideBlock();
  ObjectSwitch::Off(m_GameOver);
  ObjectSwitch::Off(m_BoardView);
  ObjectSwitch::Off(m_BoardUI);
  if (m_UIController) m_UIController->ShowInGame();
}

// Ends the countdown without closing the offer or raising an event; closing is HideGetStar's part.
// The flag keeps a handle that was never started from being passed on before the first offer.
void ArtController::StopGetMoreStar() {
  // Stopping a routine that has ended already does nothing.
  if (m_HasCountDown) StopRoutine(m_MoreStarCountDown);
  m_CountDownTimer.Stop();
}

// The mark also needs a score above zero: 120 with a best of 120 shows it, 0 with a best of 0 does
// not.
void ArtController::ShowScores() {
  const auto& game = framework::Components::GameData;
  if (m_TextScoreGameOver) m_TextScoreGameOver->SetText(framework::StringHelper::GetNumber(game.score));
  if (m_TextBestScoreGameOver) m_TextBestScoreGameOver->SetText(framework::StringHelper::GetNumber(game.bestScore));
  // The best score is raised as the game's score passes it, so a game that set it ends
  // on it.
  ObjectSwitch::Set(m_NewBestScore, game.score > 0 && game.score >= game.bestScore);
}

void ArtController::ShowGetStarCore(const std::string& offerText) {
  ObjectSwitch::On(m_GetMoreStar);
  if (m_TextGetStar) m_TextGetStar->SetText(offerText);
  if (m_CountDown) m_CountDown->SetFillAmount(1.0f);
  // The routine runs up to its first wait inside this call. With a countdown of zero it never
  // waits, so the offer is already closed and declined when this returns; callers must do their
  // own set-up first and check isGetStarShown afterwards.
  m_MoreStarCountDown = StartRoutine(IEGetStarCountDown());
  m_HasCountDown = true;
}

engine::Routine ArtController::IEGetStarCountDown() {
  const auto* boardData = framework::Controllers::Get<board::BoardData>();
  m_CountDownTimer.Start(boardData ? boardData->getMoreStarTimeCountDown : 0.0f);
  while (m_CountDownTimer.isRunning()) {
    co_await engine::NextFrame{};
    if (m_CountDown) m_CountDown->SetFillAmount(m_CountDownTimer.fractionLeft());
  }
  // The offer closes before the event goes out, so listeners find it closed. The event is the
  // decline one that SoundController answers with the button sound.
  HideGetStar();
  auto* hub = framework::Controllers::Get<framework::EventController>();
  const auto* events = framework::Controllers::Get<framework::EventsList>();
  if (hub && events) hub->RaiseEvent(events->UI_MORE_STAR_NO, framework::EventParam(gameObject()));
}

bool ArtController::isGameOverShown() const { return ObjectSwitch::IsOn(m_GameOver); }

bool ArtController::isGetStarShown() const { return ObjectSwitch::IsOn(m_GetMoreStar); }

bool ArtController::isCountingDown() const {
  // The flag stays set after the first offer, so the handle has to tell whether a countdown is
  // running now.
  return m_HasCountDown && engine::Routines::IsRunning(m_MoreStarCountDown);
}

}  // namespace ui
