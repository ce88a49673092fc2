#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/lang/Translation.h"
#include "framework/IController.h"
#include "framework/IEventListener.h"
#include "framework/IEventStart.h"
#include "persistence/BestGames.h"
#include "services/DailyStanding.h"

namespace engine {
class Button;
class GameObject;
class TextLabel;
}  // namespace engine

namespace ui {

// The player's ten best games: each game over puts the finished game on the list (kept
// encrypted beside the progress record), and the leaderboard buttons of the pause panel
// and the end screens open a panel that lists them. A tap on a line plays that game back
// (ReplayController). A second tab shows everyone's board of the day from the
// leaderboard server: its top ten and the player's own rank, or why it cannot. The panel
// closes with its button, Escape or a tap beside its card.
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

  // One line of everyone's board.
  struct EveryoneRow {
    engine::GameObject* root = nullptr;
    engine::TextLabel* rank = nullptr;
    engine::TextLabel* name = nullptr;
    engine::TextLabel* score = nullptr;
    engine::TextLabel* topTile = nullptr;
  };
  enum class Tab { Mine, Everyone };

  static constexpr const char* kLoading = engine::TrLater("Loading today's scores...");
  static constexpr const char* kOffline = engine::TrLater("Offline: today's scores can't be reached.");
  static constexpr const char* kNoServer = engine::TrLater("No leaderboard server is set up.");
  static constexpr const char* kNobody = engine::TrLater("No daily games yet today.\nBe the first!");

  // Set by the scene builder: the panel over the whole screen, its lines from the top
  // (as many as the list holds), and the line shown while the list is empty.
  engine::GameObject* m_Panel = nullptr;
  std::vector<Row> m_Rows;
  engine::GameObject* m_Empty = nullptr;
  // The two tabs' contents, their buttons' marks of the tab on show, everyone's lines,
  // the player's own line under them and the line saying what the board is doing.
  engine::GameObject* m_Mine = nullptr;
  engine::GameObject* m_Everyone = nullptr;
  engine::GameObject* m_MineMark = nullptr;
  engine::GameObject* m_EveryoneMark = nullptr;
  std::vector<EveryoneRow> m_EveryoneRows;
  EveryoneRow m_Own;
  engine::TextLabel* m_Status = nullptr;

  void LocateController() override;
  bool IsActive() const override;
  void SetListenEvents(framework::EventController& controller, const framework::EventsList& events) override;
  // Reads the stored list.
  void BehaviourStart() override;

  // Follows everyone's board while its tab is on show.
  void Update() override;

  void Show();
  void Hide();
  void ShowTab(Tab tab);
  Tab tab() const { return m_Tab; }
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
  void FillEveryone(const services::DailyStanding& standing);

  persistence::BestGames m_BestGames;
  Tab m_Tab = Tab::Mine;
  // What everyone's tab shows now, so that it is filled again only when that changes.
  std::optional<services::DailyStanding::Status> m_ShownStatus;
  std::size_t m_ShownLines = 0;
  std::optional<board::LeaderboardEntry> m_ShownOwn;
};

}  // namespace ui
