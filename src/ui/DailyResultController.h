#pragma once
#include <cstdint>
#include <string>

#include "board/Grid.h"
#include "engine/core/Behaviour.h"
#include "engine/lang/Translation.h"
#include "framework/IController.h"

namespace engine {
class GameObject;
class TextLabel;
}  // namespace engine

namespace ui {

// The result card at the end of a daily game, over the end screen: the day, the top
// tile, the score, the moves and the streak, whether the game counted or was practice,
// and Share, which copies a line and the final board as coloured squares, one a tile.
class DailyResultController : public engine::Behaviour, public framework::IController {
 public:
  // Set by the scene builder.
  engine::GameObject* m_Panel = nullptr;
  engine::TextLabel* m_Day = nullptr;
  engine::TextLabel* m_TopTile = nullptr;
  engine::TextLabel* m_Score = nullptr;
  engine::TextLabel* m_Moves = nullptr;
  engine::TextLabel* m_Streak = nullptr;
  engine::TextLabel* m_Note = nullptr;

  static constexpr const char* kCounted = engine::TrLater("Counted for your streak");
  static constexpr const char* kPractice = engine::TrLater("Practice: today's game has counted");

  void LocateController() override;

  // Fills the card from the daily game that just ended and shows it; counted tells
  // whether it was the day's first finished game. The card opens over the game-over
  // screen: while the more-stars offer (or its video) comes first, it waits for the
  // screen, so that it never lies over the offer.
  void Show(bool counted, std::int32_t streak);
  void Hide();
  bool isShown() const;
  bool isWaiting() const { return m_Waiting; }
  // Copies the share text; false (and a toast saying so) where no clipboard takes it.
  bool Share();
  const std::string& shareText() const { return m_ShareText; }

  // "numrise daily YYYY-MM-DD: top tile N, N points in N moves", then the board's rows
  // from the top, a square a tile coloured by its number; practice says so.
  static std::string ShareText(const std::string& day, std::int32_t topTile, std::int32_t score, std::int32_t moves,
                               const board::Grid<std::int32_t>& numbers, bool counted);
  // The coloured square of a number: one colour each from 1 to 8, black from 9 up.
  static const char* Square(std::int32_t number);

 private:
  static bool IsGameOverShown();
  engine::Routine ShowWithGameOver();

  std::string m_ShareText;
  bool m_Waiting = false;
  engine::RoutineHandle m_WaitForGameOver;
};

}  // namespace ui
