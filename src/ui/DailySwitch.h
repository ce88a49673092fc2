#pragma once
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "framework/IController.h"
#include "framework/IEventListener.h"
#include "framework/IEventStart.h"

namespace engine {
class GameObject;
}

namespace ui {

// The Daily button of the pause panel and the game-over screen, and the Classic button in
// its place in a daily game: each saves the game in play where it stands (a board in
// play, or the progress on the end screen) and brings in the other game as a start
// would, from its own save. The classic game and today's daily board each keep
// their board, record and progress under keys of their own (framework::DailyMode), so
// switching loses neither. On a board configuration that cannot deal the daily board
// (another size, undo depth or price of a break) neither button shows.
class DailySwitch : public engine::Behaviour,
                    public framework::IController,
                    public framework::IEventListener,
                    public framework::IEventStart {
 public:
  // Set by the scene builder: the buttons that start the daily game, and those that go
  // back to the classic one.
  std::vector<engine::GameObject*> m_ToDaily;
  std::vector<engine::GameObject*> m_ToClassic;

  void LocateController() override;
  bool IsActive() const override;
  void SetListenEvents(framework::EventController&, const framework::EventsList&) override {}
  // Shows the buttons that lead to the other game.
  void BehaviourStart() override;

  // Today's daily board, or back to the classic game. A press while a move or a break is
  // in flight waits for it to settle (its board and score are saved then), and the last
  // press pending is the one that is done; a hammer armed and waiting is put down.
  void ToDaily();
  void ToClassic();
  bool isWaiting() const { return m_Waiting.has_value(); }
  // Whether this board configuration deals the daily board.
  static bool DailyCanBePlayed();

 private:
  static bool IsMoveInFlight();
  void ShowButtons();
  void Ask(bool daily);
  engine::Routine WaitAndSwitch();
  void Switch(bool daily);

  std::optional<bool> m_Waiting;
};

}  // namespace ui
