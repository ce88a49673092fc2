#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/time/RealTimer.h"
#include "framework/IController.h"
#include "framework/IEventAwake.h"
#include "framework/IEventListener.h"
#include "ui/IArtTest.h"

namespace engine {
class GameObject;
class TextLabel;
class UIImage;
}  // namespace engine

namespace ui {

class UIController;

// What the two art variants of the end-of-game screens share: the countdown of the
// more-stars offer, the hiding of the game-over screen and the main UI's scene objects
// they switch. Each variant registers itself under its own type and under IArtTest, so the
// one switched on in the scene is the one the main UI talks to.
class ArtController : public engine::Behaviour,
                      public framework::IController,
                      public framework::IEventListener,
                      public framework::IEventAwake,
                      public IArtTest {
 public:
  // Set by the scene builder.
  engine::GameObject* m_GameOver = nullptr;
  engine::GameObject* m_GetMoreStar = nullptr;
  engine::TextLabel* m_TextGetStar = nullptr;
  engine::UIImage* m_CountDown = nullptr;
  // The game-over screen's score of the game and best score; the mark shows when this
  // game set the best score.
  engine::TextLabel* m_TextScoreGameOver = nullptr;
  engine::TextLabel* m_TextBestScoreGameOver = nullptr;
  engine::GameObject* m_NewBestScore = nullptr;

  bool IsActive() const override;
  // The variants react to no game event: everything reaches them through IArtTest.
  void SetListenEvents(framework::EventController&, const framework::EventsList&) override {}
  void BehaviourAwake() override;

  void SetCommonUI(engine::GameObject* playArea, engine::GameObject* boardView, engine::GameObject* boardUI,
                   engine::GameObject* boardPlay) override;
  void HideGameOver() override;
  void StopGetMoreStar() override;

  // Counts the offer down on the configured seconds of real time, filling the indicator
  // with what is left each frame; at zero it closes the offer and declines it. The count
  // stands still while the application is paused, so the offer waits for the player.
  engine::Routine IEGetStarCountDown();

  bool isGameOverShown() const override;
  bool isGetStarShown() const;
  bool isCountingDown() const;

 protected:
  // Fills the game-over screen's score, best score and new-best mark.
  void ShowScores();
  // Opens the offer with its text, a full indicator and a fresh countdown.
  void ShowGetStarCore(const std::string& offerText);

  engine::RoutineHandle m_MoreStarCountDown;
  engine::RealTimer m_CountDownTimer;
  bool m_HasCountDown = false;
  engine::GameObject* m_PlayArea = nullptr;
  engine::GameObject* m_BoardView = nullptr;
  engine::GameObject* m_BoardUI = nullptr;
  engine::GameObject* m_BoardPlay = nullptr;
  UIController* m_UIController = nullptr;
};

}  // namespace ui
