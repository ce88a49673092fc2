/*
 * Builds the result card from the finished daily game and opens it together with the game-over
 * screen. Show reads the board, score and replayed record once, fills the labels and stores the
 * share text, then opens the panel or starts a routine that waits for the screen. Hide cancels
 * such a wait as well as closing the panel. Share only copies the stored text, so it depends on an
 * earlier Show.
 */
#include "ui/DailyResultController.h"

#include <algorithm>
#include <array>
#include <string>
#include <variant>

#include "board/Board.h"
#include "board/Game.h"
#include "board/GameRecord.h"
#include "board/RulesGame.h"
#include "board/Tile.h"
#include "engine/core/GameObject.h"
#include "engine/lang/TextFormat.h"
#include "engine/lang/Translation.h"
#include "engine/ui/Clipboard.h"
#include "engine/ui/TextLabel.h"
#include "framework/Components.h"
#include "framework/Controllers.h"
#include "framework/DailyMode.h"
#include "framework/StringHelper.h"
#include "framework/Systems.h"
#include "ui/IArtTest.h"
#include "ui/ObjectSwitch.h"
#include "ui/ShareController.h"
#include "ui/ToastController.h"

namespace ui {
namespace {

// Labels that the scene leaves unset are skipped.
void SetText(engine::TextLabel* label, const std::string& text) {
  if (label) label->SetText(text);
}

// The merges of the game in play, as its record replays them.
std::int32_t MovesOfRecord() {
  // The count is not stored anywhere here: the record's text is parsed and the whole game replayed
  // to get it. A missing, unparsable or unplayable record gives 0, so the card still opens.
  const std::optional<std::string> text = framework::Systems::Record().Text();
  if (!text) return 0;
  const auto parsed = board::GameRecord::Parse(*text);
  const auto* record = std::get_if<board::GameRecord>(&parsed);
  if (!record) return 0;
  const auto replayed = board::RulesGame::Replay(*record);
  const auto* game = std::get_if<board::RulesGame>(&replayed);
  return game ? game->moves() : 0;
}

}  // namespace

void DailyResultController::LocateController() { framework::Controllers::Add<DailyResultController>(this); }

void DailyResultController::Show(bool counted, std::int32_t streak) {
  const auto& day = framework::DailyMode::Day();
  if (!day) return;
  const board::Board& gameBoard = framework::Components::GameBoard;
  // A copy of the numbers, with 0 for an empty cell, keeps ShareText free of the live board and
  // its tiles.
  board::Grid<std::int32_t> numbers(gameBoard.size, gameBoard.size);
  for (std::int32_t row = 0; row < gameBoard.size; ++row)
    for (std::int32_t col = 0; col < gameBoard.size; ++col) {
      const board::Tile* tile = gameBoard.tiles(row, col);
      numbers(row, col) = tile ? tile->number : 0;
    }
  const std::int32_t score = framework::Components::GameData.score;
  const std::int32_t moves = MovesOfRecord();
  // Built now and kept, so sharing later still gives this game's final board even if the live one
  // has changed.
  m_ShareText = ShareText(day->Text(), gameBoard.maxNumber, score, moves, numbers, counted);
  SetText(m_Day, day->Text());
  SetText(m_TopTile, framework::StringHelper::GetNumber(gameBoard.maxNumber));
  SetText(m_Score, framework::StringHelper::GetNumber(score));
  SetText(m_Moves, framework::StringHelper::GetNumber(moves));
  SetText(m_Streak, framework::StringHelper::GetNumber(streak));
  SetText(m_Note, counted ? kCounted : kPractice);
  if (IsGameOverShown()) {
    ObjectSwitch::On(m_Panel);
    return;
  }
  // A routine, not a check each frame: it keeps the loop awake until the screen opens.
  if (m_Waiting) return;
  // Set before the routine starts, so that a second Show while it waits refreshes the texts
  // without starting another one.
  m_Waiting = true;
  m_WaitForGameOver = StartRoutine(ShowWithGameOver());
}

bool DailyResultController::IsGameOverShown() {
  const auto* art = framework::Controllers::Get<IArtTest>();
  // Without an end-screen controller the answer is no, and the card keeps waiting.
  return art && art->isGameOverShown();
}

engine::Routine DailyResultController::ShowWithGameOver() {
  // A new game dealt without the screen (by a script) leaves the card closed.
  co_await engine::WaitUntil{
      [] { return IsGameOverShown() || framework::Components::GameData.state != board::GameState::NONE; }};
  // Cleared whichever way the wait ended, so the next Show can start a fresh one.
  m_Waiting = false;
  if (IsGameOverShown()) ObjectSwitch::On(m_Panel);
}

void DailyResultController::Hide() {
  // Left running, the routine would open the card after it was hidden, as soon as the screen
  // appeared.
  if (m_Waiting) StopRoutine(m_WaitForGameOver);
  m_Waiting = false;
  ObjectSwitch::Off(m_Panel);
}

bool DailyResultController::isShown() const { return ObjectSwitch::IsOn(m_Panel); }

bool DailyResultController::Share() {
  // The outcome picks the toast and is also returned, so the caller learns it even when there is
  // no toast controller.
  const bool copied = engine::Clipboard::Copy(m_ShareText);
  if (auto* toast = framework::Controllers::Get<ToastController>())
    toast->Show(copied ? ShareController::kCopied : ShareController::kNoClipboard);
  return copied;
}

std::string DailyResultController::ShareText(const std::string& day, std::int32_t topTile, std::int32_t score,
                                             std::int32_t moves, const board::Grid<std::int32_t>& numbers,
                                             bool counted) {
  std::string text =
      engine::FormatText(counted ? engine::Tr("numrise daily %s: top tile %d, %d points in %d moves")
                                 : engine::Tr("numrise daily %s: top tile %d, %d points in %d moves (practice)"),
                         {day, std::to_string(topTile), std::to_string(score), std::to_string(moves)});
  // Row 0 is the bottom of the board, so a board of 4 rows is written from row 3 down to 0. The
  // line break goes before each row, which parts the first from the sentence and leaves none at
  // the end.
  for (std::int32_t row = numbers.rows() - 1; row >= 0; --row) {
    text += '\n';
    for (std::int32_t col = 0; col < numbers.cols(); ++col) text += Square(numbers(row, col));
  }
  return text;
}

const char* DailyResultController::Square(std::int32_t number) {
  // White, blue, green, yellow, orange, red, purple, brown; black from 9 up. The squares go
  // to the clipboard only, never through the game's own font, so they are made from their
  // code points here rather than written as text that font would have to carry.
  static constexpr std::array<char32_t, 9> kSquares = {0x2B1C,  0x1F7E6, 0x1F7E9, 0x1F7E8, 0x1F7E7,
                                                       0x1F7E5, 0x1F7EA, 0x1F7EB, 0x2B1B};
  // Built on the first call and kept for the whole run, which is why the returned pointers stay
  // valid.
  static const std::array<std::string, 9> kUtf8 = [] {
    std::array<std::string, 9> out;
    for (std::size_t i = 0; i < kSquares.size(); ++i) {
      const char32_t c = kSquares[i];
      std::string& text = out[i];
      // UTF-8 takes three bytes below 0x10000 and four from there on. 0x2B1C becomes E2 AC 9C, and
      // 0x1F7E6 becomes F0 9F 9F A6. Shorter forms are not handled, so a code point below 0x800
      // must not be added to the table.
      if (c < 0x10000) {
        text += static_cast<char>(0xE0 | (c >> 12));
      } else {
        text += static_cast<char>(0xF0 | (c >> 18));
        text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      }
      text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      text += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
  }();
  if (number < 1) return kUtf8[0].c_str();
  // The number is capped before the shift to a zero-based index: 3 gives index 2, green, and 12 is
  // cut to 9 and gives index 8, black. A 1 gives index 0, the same white square as an empty cell.
  return kUtf8[static_cast<std::size_t>(std::min<std::int32_t>(number, 9) - 1)].c_str();
}

}  // namespace ui
