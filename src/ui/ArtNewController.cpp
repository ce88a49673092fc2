/*
 * Shows the end-of-game screens around the live board and rocks a star while the star offer is
 * open. The scores, the offer's countdown and the closing of the game-over screen come from
 * ArtController, whose countdown ends in the HideGetStar defined here.
 */
#include "ui/ArtNewController.h"

#include "board/BoardData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/TextLabel.h"
#include "framework/Components.h"
#include "framework/Controllers.h"
#include "framework/MotionHelper.h"
#include "framework/StringHelper.h"
#include "ui/ObjectSwitch.h"
#include "ui/UIController.h"

namespace ui {

void ArtNewController::LocateController() {
  framework::Controllers::Add<ArtNewController>(this);
  // The main UI looks the variant up by this interface, so it need not know which one is in the
  // scene.
  framework::Controllers::Add<IArtTest>(this);
}

void ArtNewController::ShowGameOver() {
  const auto& game = framework::Components::GameData;
  ObjectSwitch::On(m_GameOver);
  ObjectSwitch::Set(m_NormalLabel, !game.isNewBest);
  ObjectSwitch::Set(m_BestLabel, game.isNewBest);
  if (m_Best) m_Best->SetText(framework::StringHelper::GetNumber(game.bestNumber));
  // m_Score takes the highest number on the board, not the points; those are filled by ShowScores.
  if (m_Score) m_Score->SetText(framework::StringHelper::GetNumber(framework::Components::GameBoard.maxNumber));
  ShowScores();
  if (m_UIController) m_UIController->HideInGame();
  // The final board stays in view behind this screen.
  ObjectSwitch::On(m_BoardPlay);
  // The board objects are switched on after HideInGame, so they end up on whatever that call did
  // to them.
  ObjectSwitch::On(m_PlayArea);
}

void ArtNewController::ShowGetStar() {
  if (m_UIController) m_UIController->HideInGame();
  ShowGetStarCore(framework::StringHelper::GetNumber(framework::Components::Temp.starAdd));
  // A countdown of no time has closed the offer already: nothing is left to rock. With
  // reduced motion the star stands still.
  if (!m_StarTrans || !isGetStarShown() || framework::MotionHelper::IsReduced()) return;
  const auto* boardData = framework::Controllers::Get<board::BoardData>();
  const float angle = boardData ? boardData->angleGameOverTween : 0.0f;
  const float seconds = boardData ? boardData->timeGameOverTween : 0.0f;
  // The star starts at one end of its swing and the tween runs to the other and back: an angle of
  // 10 swings between 10 and -10 degrees, each way taking the configured seconds.
  m_StarTrans->SetEulerAngles({0.0f, 0.0f, angle});
  m_StarTween = engine::Tween::RotateTo(m_StarTrans, {0.0f, 0.0f, -angle}, seconds)
                    .SetEase(engine::Ease::Linear)
                    .SetLoops(engine::Tween::kLoopsForever, engine::LoopType::Yoyo)
                    .Play();
}

void ArtNewController::HideGetStar() {
  if (m_UIController) m_UIController->HideBlock();
  ObjectSwitch::Off(m_GetMoreStar);
  // The tween loops forever, so it has to be killed here or the star would go on rocking after the
  // offer closes. Clearing the handle leaves isStarRocking with nothing to report until the next
  // offer.
  if (m_StarTween.IsPlaying()) {
    m_StarTween.Kill(false);
    m_StarTween = engine::Tween();
  }
}

}  // namespace ui
