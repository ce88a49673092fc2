#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "framework/IController.h"
#include "framework/IEventListener.h"
#include "framework/IEventStart.h"
#include "persistence/BestGames.h"

namespace engine {
class Button;
class GameObject;
class TextLabel;
}  // namespace engine

namespace ui {

// The player's ten best games: each game over puts the finished game on the list (kept
// encrypted beside the progress record), and the leaderboard buttons of the pause panel
// and the end screens open a panel that lists them. A tap on a line plays that game back
// (ReplayController). The panel closes with its button, Escape or a tap beside its card.
class LeaderboardController : public engine::Behaviour,
                              public framework::IController,
                              public framework::IEventListener,
                              public framework::IEventStart {
 public:
  // One line of the panel.
  struct Row {
    engine::GameObject* root = nullptr;
    engine::TextLabel* score = nullptr;
    engine::TextLabel* bestNumber = nullptr;
    engine::TextLabel* date = nullptr;
    // A tap on the line plays its game back, when the game has a record; the mark says so.
    engine::Button* play = nullptr;
    engine::GameObject* playMark = nullptr;
  };

  // Set by the scene builder: the panel over the whole screen, its lines from the top
  // (as many as the list holds), and the line shown while the list is empty.
  engine::GameObject* m_Panel = nullptr;
  std::vector<Row> m_Rows;
  engine::GameObject* m_Empty = nullptr;

  void LocateController() override;
  bool IsActive() const override;
  void SetListenEvents(framework::EventController& controller, const framework::EventsList& events) override;
  // Reads the stored list.
  void BehaviourStart() override;

  void Show();
  void Hide();
  bool isShown() const;
  // Puts the game that just ended on the list and stores the list.
  void RecordGame();
  // Plays the game of the line (from 0) back, when it has a record.
  void PlayBack(std::size_t line);
  const persistence::BestGames& bestGames() const { return m_BestGames; }

  // Today in local time, as the list writes it.
  static std::string Today();

 private:
  void Fill();

  persistence::BestGames m_BestGames;
};

}  // namespace ui
