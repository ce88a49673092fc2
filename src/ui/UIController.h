#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/lang/Translation.h"
#include "framework/EventParam.h"
#include "framework/IController.h"
#include "framework/IEventAwake.h"
#include "framework/IEventListener.h"
#include "framework/IEventStart.h"
#include "framework/IGameUI.h"
#include "ui/ScoreCounter.h"

namespace engine {
class Button;
class GameObject;
class ParticleEffect;
class TextLabel;
}  // namespace engine

namespace ui {

class IArtTest;

// The in-game interface: the best-number, score, goal and star labels, the two skill
// buttons with the break-one skill's armed look and hint, the sound icons, the
// input-blocking overlay, the pause panel with its restart confirmation and the
// new-target notice, and the switch between the in-game view and the end-of-game screens. The end-of-game screens
// themselves belong to the active art variant, reached through IArtTest.
//
// The public m_ references are the scene's: the scene builder sets them, nothing here
// creates an object. One left empty is skipped.
class UIController : public engine::Behaviour,
                     public framework::IController,
                     public framework::IEventListener,
                     public framework::IEventAwake,
                     public framework::IEventStart,
                     public framework::IGameUI {
 public:
  engine::TextLabel* m_TextBestNumber = nullptr;
  engine::TextLabel* m_TextStar = nullptr;
  engine::GameObject* m_Block = nullptr;
  engine::GameObject* m_Pause = nullptr;
  engine::GameObject* m_BoardView = nullptr;
  engine::GameObject* m_BoardUI = nullptr;
  engine::GameObject* m_BoardPlay = nullptr;
  engine::GameObject* m_PlayAreaUI = nullptr;
  engine::GameObject* m_InGameUI = nullptr;
  engine::GameObject* m_ButtonRestartAtPause = nullptr;
  // The in-game pause button: the application's pause opens the panel where a tap on it
  // could.
  engine::Button* m_BtnPause = nullptr;
  engine::Button* m_BtnSkillBreak = nullptr;
  engine::Button* m_BtnSkillUndo = nullptr;
  engine::TextLabel* m_SkillBreakValue = nullptr;
  engine::GameObject* m_SoundOn = nullptr;
  engine::GameObject* m_SoundOff = nullptr;
  engine::GameObject* m_GetTarget = nullptr;
  engine::TextLabel* m_TextTarget = nullptr;
  engine::TextLabel* m_TextNextTarget = nullptr;
  engine::ParticleEffect* m_CongratParticle = nullptr;
  engine::TextLabel* m_TextScore = nullptr;
  engine::TextLabel* m_TextGoal = nullptr;
  // Shown while the break-one skill waits for its tile: a ring on the hammer (a button
  // that cancels, as the hammer does) and a hint by the board.
  engine::GameObject* m_BreakArmed = nullptr;
  engine::GameObject* m_BreakHint = nullptr;
  // Over the hammer while the stars do not pay for it: a tap tells what it costs.
  engine::GameObject* m_BreakLocked = nullptr;
  // Asks before Restart on the pause panel throws away a board that has been played.
  engine::GameObject* m_ConfirmRestart = nullptr;
  // Scheme and host of the app store; the rate button opens this app's page there.
  std::string m_StoreAddress = "https://play.google.com";

  void LocateController() override;
  bool IsActive() const override;
  void SetListenEvents(framework::EventController& controller, const framework::EventsList& events) override;
  void BehaviourAwake() override;
  void BehaviourStart() override;
  // The labels and looks that follow the game's state: the score counting up, the goal,
  // the break-one skill armed or out of reach.
  void Update() override;
  // Losing focus or being minimised in play opens the pause panel, and it stays open
  // when the player comes back, until the player resumes. During a move it opens once the
  // move has settled, unless the move ended in a notice or the end of the game.
  void OnApplicationPause(bool paused) override;

  void UpdateStar() override;
  void UpdateUndo() override;
  void UpdateSound() override;
  void UpdateBestNumber() override;
  // The hammer's armed ring and hint, and the cover that answers a tap without the stars.
  void UpdateBreakLook();
  // The score of another game brought in (the daily switch) shows at once, as a restored
  // game's does, rather than counting up to it.
  void ShowScoreAtOnce() { m_ScoreCounter = ScoreCounter{}; }
  // The best score shows on the game-over screen only; the score label follows the
  // score by itself.
  void UpdateBestScore() override {}
  void ShowBlock();
  void HideBlock();
  void ShowPause();
  void ShowPausePanel();
  void HidePause();
  void ShowInGame() override;
  void HideInGame();
  // Over the pause panel (opened during the move that reached the goal) the notice waits
  // until Resume closes the panel.
  void ShowGetTarget(std::int32_t target);
  // Closes the notice, or forgets one waiting for the pause panel to close.
  void HideGetTarget();
  // The rewarded video's answer after the player took the more-stars offer: only a video
  // watched to its end pays the award.
  void CallBackMoreStar(bool complete);
  bool IsSendFromPauseRestart(const engine::GameObject* sender) const;
  // Restart from the pause panel on a board that has seen a merge asks first.
  void ShowConfirmRestart();
  void HideConfirmRestart();
  void ConfirmRestart();
  // The hammer pressed without the stars it costs.
  void OnBreakLocked();
  static std::string GoalText();

  // Opens the store page; where no browser opens it, a toast says so.
  void Rate();
  static constexpr const char* kNoBrowser = engine::TrLater("No browser to open the store page");
  // The page the rate button opens: the store's details page of this app.
  std::string StoreLink() const;
  IArtTest* artTest() const { return m_ArtTest; }

 private:
  void OnGameInit();
  void OnRestart(const framework::EventParam& param);
  void OnGameRestart();
  void OnResume();
  void OnGameOver();
  void OnMoreStarYes();
  void OnMoreStarNo();
  void OnNewTargetOk();
  // Pays the game's star award a second time, shows it and saves it, so that the label,
  // the break button and the store agree.
  void CreditMoreStar();
  static void SetUsable(engine::Button* button, bool usable);
  void Restart();
  // The pause panel, or the restart question in its place.
  bool IsPauseShown() const;
  // Opens the pause panel the application's pause asked for, once no move is in flight
  // and where the pause button could be pressed.
  void PauseWhileAway();

  IArtTest* m_ArtTest = nullptr;
  bool m_PauseWhenSettled = false;
  std::optional<std::int32_t> m_TargetAfterPause;
  ScoreCounter m_ScoreCounter;
  std::int32_t m_ScoreShown = -1;
  std::string m_ScoreText;
  std::int32_t m_GoalShown = -1;
  std::uint32_t m_GoalLanguage = 0;
};

}  // namespace ui
