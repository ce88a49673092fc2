/*
 * Shows the end-of-game screens over the main UI's overlay, with a copy of the final board made by
 * SpawnController. Scores, countdown and the closing of the game-over screen are ArtController's;
 * its HideGameOver takes down the overlay and the board view raised here.
 */
#include "ui/ArtOldController.h"

#include "engine/core/GameObject.h"
#include "engine/ui/TextLabel.h"
#include "framework/Components.h"
#include "framework/Controllers.h"
#include "framework/StringHelper.h"
#include "gameplay/SpawnController.h"
#include "ui/ObjectSwitch.h"
#include "ui/UIController.h"

namespace ui {

void ArtOldController::LocateController() {
  framework::Controllers::Add<ArtOldController>(this);
  framework::Controllers::Add<IArtTest>(this);
}

void ArtOldController::ShowGameOver() {
  const bool isNewBest = framework::Components::GameData.isNewBest;
  if (m_UIController) m_UIController->ShowBlock();
  ObjectSwitch::On(m_GameOver);
  ObjectSwitch::Set(m_NormalGameOver, !isNewBest);
  ObjectSwitch::Set(m_NewBestGameOver, isNewBest);
  if (m_TextNumberGameOver)
    m_TextNumberGameOver->SetText(framework::StringHelper::GetNumber(framework::Components::GameBoard.maxNumber));
  ShowScores();
  // The copy is laid out before its view is switched on. Without a spawn controller the view still
  // opens, but no copy is made for it.
  if (auto* spawn = framework::Controllers::Get<gameplay::SpawnController>()) spawn->ShowGameOverBoardView();
  ObjectSwitch::On(m_BoardView);
  ObjectSwitch::On(m_BoardUI);
  if (m_UIController) m_UIController->HideInGame();
}

void ArtOldController::ShowGetStar() {
  // The overlay must go up before the countdown starts: a countdown of zero calls HideGetStar
  // inside ShowGetStarCore, and an overlay raised after that would stay up with no offer under it.
  if (m_UIController) m_UIController->ShowBlock();
  ShowGetStarCore("+" + framework::StringHelper::GetNumber(framework::Components::Temp.starAdd));
}

void ArtOldController::HideGetStar() {
  if (m_UIController) m_UIController->HideBlock();
  ObjectSwitch::Off(m_GetMoreStar);
}

}  // namespace ui
