#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "board/GameRecord.h"
#include "board/RulesGame.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "framework/IController.h"
#include "framework/IEventListener.h"

namespace engine {
class GameObject;
class TextLabel;
class UIImage;
}  // namespace engine

namespace ui {

// Plays a kept game back over the list of best games: its deal, then each action in
// turn, faster than a player plays, on a board of its own that the rules fill from the
// game's record; the last board stays until the panel is closed (its button, Escape or a
// tap beside the card). The game in play is not touched.
class ReplayController : public engine::Behaviour, public framework::IController, public framework::IEventListener {
 public:
  // Seconds each action is shown: a live move takes about 0.4 s, and a player longer.
  static constexpr float kStepSeconds = 0.2f;

  // One cell of the panel's board: its tile face and its number.
  struct Cell {
    engine::UIImage* face = nullptr;
    engine::TextLabel* number = nullptr;
  };

  // Set by the scene builder: the panel, the cells row by row from the bottom (a board of
  // the configured size), and the line under the title.
  engine::GameObject* m_Panel = nullptr;
  std::int32_t m_Size = 0;
  std::vector<Cell> m_Cells;
  engine::TextLabel* m_Caption = nullptr;

  void LocateController() override;
  bool IsActive() const override;
  void SetListenEvents(framework::EventController&, const framework::EventsList&) override {}

  // Opens the panel and plays the record back from its deal; false, with nothing shown,
  // for a record the rules refuse or one of a board of another size.
  bool Play(const std::string& record);
  void Close();
  bool isShown() const;
  // The actions shown so far, and all of them.
  std::size_t step() const { return m_Step; }
  std::size_t steps() const { return m_Record.actions.size(); }
  // The board shown; empty while closed.
  const board::Grid<std::int32_t>* shownNumbers() const;

 private:
  engine::Routine IEPlay();
  void ShowGame();
  void StopPlaying();

  board::GameRecord m_Record;
  std::optional<board::RulesGame> m_Game;
  std::size_t m_Step = 0;
  engine::RoutineHandle m_Playing;
  bool m_IsPlaying = false;
};

}  // namespace ui
