#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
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

  // Today's daily board, or back to the classic game. Nothing happens while a move is in
  // flight, whose board and score are not settled yet; false then.
  bool ToDaily();
  bool ToClassic();
  // Whether this board configuration deals the daily board.
  static bool DailyCanBePlayed();

 private:
  void ShowButtons();
  bool Switch(bool daily);
};

}  // namespace ui
