/*
 * Plays a game on bare numbers: the constructor deals from the seed, Apply sends each action to
 * its handler, and Replay runs a whole record through both. A handler checks first and returns a
 * reason if it refuses; a merge or a break then changes the cells, finds the highest number again,
 * refills and tests for the end of the game. Deal, refill and star award draw from the one
 * m_Random, so an added, dropped or reordered draw changes everything after it. A zero in the grid
 * is an empty cell and lasts only until Refill.
 */
#include "board/RulesGame.h"

#include <algorithm>

#include "board/Tile.h"
#include "engine/core/SaturatingSum.h"

namespace board {
namespace {

std::string CellText(std::int32_t row, std::int32_t col) { return std::to_string(row) + "," + std::to_string(col); }

}  // namespace

RulesGame::RulesGame(const GameRecord& header)
    : m_Size(header.size),
      m_UndoDepth(header.undoDepth),
      m_BreakCost(header.breakCost),
      m_Random(header.seed),
      m_Stars(header.stars) {
  m_Numbers = DealNumbers(m_Size, m_Random);
  UpdateMaxNumber();
  m_Undo.resize(static_cast<std::size_t>(std::max(m_UndoDepth, 1)));
  m_UndoScore.resize(m_Undo.size());
  // A stuck deal is only noted here, because ending the game draws the award from the stream and a
  // break may still come first.
  m_DealtWithoutMove = !HasMove(m_Numbers);
}

std::variant<RulesGame, std::string> RulesGame::Replay(const GameRecord& record) {
  RulesGame game(record);
  for (std::size_t i = 0; i < record.actions.size(); ++i) {
    if (std::optional<std::string> refused = game.Apply(record.actions[i]))
      return "action " + std::to_string(i + 1) + " (" + record.actions[i].Describe() + "): " + *refused;
  }
  // Reached with the flag set when the record has no actions: the stuck deal ends now and gets its
  // award.
  if (game.m_DealtWithoutMove) game.GameOver();
  return game;
}

std::optional<std::string> RulesGame::Apply(const RecordAction& action) {
  // The game ends before the action is looked at, so an answer to the offer finds the state and
  // the award it needs.
  if (m_DealtWithoutMove && action.kind != RecordAction::Kind::Break) GameOver();
  switch (action.kind) {
    case RecordAction::Kind::Tap:
      return Tap(action.row, action.col);
    case RecordAction::Kind::Break:
      return Break(action.row, action.col);
    case RecordAction::Kind::Undo:
      return Undo();
    case RecordAction::Kind::TakeOffer:
      return AnswerOffer(true);
    case RecordAction::Kind::DeclineOffer:
      return AnswerOffer(false);
  }
  return "an unknown action";
}

std::optional<std::string> RulesGame::Tap(std::int32_t row, std::int32_t col) {
  if (!m_Numbers.Contains(row, col)) return "the cell " + CellText(row, col) + " is off the board";
  if (m_State != GameState::PLAY) return "the game is over";
  const std::int32_t number = m_Numbers(row, col);
  // The group: every tile of the number joined to the tapped one through the four
  // orthogonal neighbours.
  m_InGroup.assign(static_cast<std::size_t>(m_Size) * static_cast<std::size_t>(m_Size), false);
  m_Queue.clear();
  const auto index = [this](std::int32_t r, std::int32_t c) { return r * m_Size + c; };
  m_Queue.push_back(index(row, col));
  m_InGroup[static_cast<std::size_t>(index(row, col))] = true;
  // Entries are read but never removed, so the queue ends up as the list of the group's cells. On
  // a board of size 5, cell 2,3 is stored as 13, and 13 / 5 and 13 % 5 give 2 and 3 back.
  for (std::size_t head = 0; head < m_Queue.size(); ++head) {
    const std::int32_t r = m_Queue[head] / m_Size;
    const std::int32_t c = m_Queue[head] % m_Size;
    const std::int32_t around[4][2] = {{r + 1, c}, {r - 1, c}, {r, c + 1}, {r, c - 1}};
    for (const auto& [ar, ac] : around) {
      if (!m_Numbers.Contains(ar, ac) || m_Numbers(ar, ac) != number) continue;
      const auto at = static_cast<std::size_t>(index(ar, ac));
      if (m_InGroup[at]) continue;
      m_InGroup[at] = true;
      m_Queue.push_back(index(ar, ac));
    }
  }
  const auto count = static_cast<std::int32_t>(m_Queue.size());
  if (count < 2) return "the tile at " + CellText(row, col) + " has no equal neighbour to merge with";

  // The step must be kept after the last refusal and before the score or a cell changes.
  PushUndo();
  std::int32_t minNumber = m_MaxNumber;
  for (const std::int32_t n : m_Numbers.cells()) minNumber = std::min(minNumber, n);
  // Three joined 4s score 12 and leave one 5 on the tapped cell.
  m_Score = engine::SaturatingSum(m_Score, count * number);
  // A new highest number clears every other tile of the smallest number; a tile at the
  // top number stays there.
  const std::int32_t merged = std::min(number + 1, kMaxTileNumber);
  if (merged > m_MaxNumber) {
    for (std::int32_t r = 0; r < m_Size; ++r)
      for (std::int32_t c = 0; c < m_Size; ++c)
        if (m_Numbers(r, c) == minNumber && !m_InGroup[static_cast<std::size_t>(index(r, c))]) m_Numbers(r, c) = 0;
  }
  for (const std::int32_t cell : m_Queue) m_Numbers(cell / m_Size, cell % m_Size) = 0;
  m_Numbers(row, col) = merged;
  ++m_Moves;
  // This comes before Refill, whose new tiles are drawn by the highest number.
  UpdateMaxNumber();
  Refill();
  EndIfNoMove();
  return std::nullopt;
}

std::optional<std::string> RulesGame::Break(std::int32_t row, std::int32_t col) {
  if (!m_Numbers.Contains(row, col)) return "the cell " + CellText(row, col) + " is off the board";
  if (m_State != GameState::PLAY) return "the game is over";
  if (m_Stars < m_BreakCost)
    return std::to_string(m_Stars) + " stars, and a break costs " + std::to_string(m_BreakCost);
  // From here EndIfNoMove decides, on the refilled board, whether the game ends.
  m_DealtWithoutMove = false;
  m_Stars = std::max(0, m_Stars - m_BreakCost);
  // No undo step is kept for a break: a later undo goes back to the board before the last merge,
  // and the stars stay spent.
  m_Numbers(row, col) = 0;
  UpdateMaxNumber();
  Refill();
  EndIfNoMove();
  return std::nullopt;
}

std::optional<std::string> RulesGame::Undo() {
  if (m_State != GameState::PLAY) return "the game is over";
  if (m_UndoCount == 0) return "no merge to take back";
  // The board and the merge's points go back together.
  m_Numbers = m_Undo[static_cast<std::size_t>(m_UndoTop)];
  m_Score = m_UndoScore[static_cast<std::size_t>(m_UndoTop)];
  // Adding the depth less one steps back without going negative: with depth 5, slot 0 leads to
  // slot 4.
  m_UndoTop = (m_UndoTop + m_UndoDepth - 1) % m_UndoDepth;
  --m_UndoCount;
  UpdateMaxNumber();
  return std::nullopt;
}

std::optional<std::string> RulesGame::AnswerOffer(bool taken) {
  if (m_State != GameState::NONE) return "the game is not over";
  if (m_OfferAnswered) return "the offer was answered already";
  m_OfferAnswered = true;
  if (taken) m_Stars = engine::SaturatingSum(m_Stars, m_StarAward);
  return std::nullopt;
}

void RulesGame::PushUndo() {
  m_UndoTop = (m_UndoTop + 1) % m_UndoDepth;
  m_Undo[static_cast<std::size_t>(m_UndoTop)] = m_Numbers;
  m_UndoScore[static_cast<std::size_t>(m_UndoTop)] = m_Score;
  // Once the ring is full, each new merge overwrites the oldest step and the count stays at the
  // depth.
  m_UndoCount = std::min(m_UndoCount + 1, m_UndoDepth);
}

void RulesGame::UpdateMaxNumber() {
  m_MaxNumber = 1;
  for (const std::int32_t n : m_Numbers.cells()) m_MaxNumber = std::max(m_MaxNumber, n);
}

std::int32_t RulesGame::topTile() const {
  std::int32_t top = 0;
  for (const std::int32_t n : m_Numbers.cells()) top = std::max(top, n);
  return top;
}

void RulesGame::Refill() {
  for (std::int32_t c = 0; c < m_Size; ++c) {
    std::int32_t to = 0;
    for (std::int32_t r = 0; r < m_Size; ++r) {
      const std::int32_t n = m_Numbers(r, c);
      if (n == 0) continue;
      // Cleared before the write, because a tile that is already in place has r equal to `to`.
      // From the bottom up, 0 3 0 2 1 becomes 3 2 1 0 0.
      m_Numbers(r, c) = 0;
      m_Numbers(to++, c) = n;
    }
  }
  for (std::int32_t r = 0; r < m_Size; ++r)
    for (std::int32_t c = 0; c < m_Size; ++c)
      if (m_Numbers(r, c) == 0) m_Numbers(r, c) = NewTileNumber(m_MaxNumber, m_Random);
}

void RulesGame::EndIfNoMove() {
  if (!HasMove(m_Numbers)) GameOver();
}

void RulesGame::GameOver() {
  m_DealtWithoutMove = false;
  // NONE makes taps, breaks and undos refuse and lets AnswerOffer accept.
  m_State = GameState::NONE;
  m_StarAward = StarAward(m_MaxNumber, m_Random);
  m_Stars = engine::SaturatingSum(m_Stars, m_StarAward);
}

Grid<std::int32_t> RulesGame::DealNumbers(std::int32_t size, engine::RandomStream& random) {
  if (size < 1) return {};
  // counts[v] for v = 1 .. size + 1.
  std::vector<std::int32_t> counts(static_cast<std::size_t>(size) + 2, 0);
  counts[static_cast<std::size_t>(size) + 1] = 1;
  // Drawn from the top down: once one number is left out, every lower one gets a tile,
  // so a board never misses two numbers of its range.
  std::int32_t zeros = 0;
  // The upper bound of Range is exclusive. For size 5, the numbers 5, 4, 3 and 2 get at most 2, 4,
  // 6 and 8 tiles, 20 in all, so at least 4 of the 25 cells are left for ones.
  std::int32_t bound = 3;
  std::int32_t drawn = 0;
  for (std::int32_t v = size; v >= 2; --v) {
    const std::int32_t count = random.Range(zeros > 0 ? 1 : 0, bound);
    counts[static_cast<std::size_t>(v)] = count;
    drawn += count;
    if (count == 0) ++zeros;
    bound += 2;
  }
  counts[1] = size * size - 1 - drawn;

  std::vector<std::int32_t> bag;
  bag.reserve(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
  for (std::int32_t v = 1; v <= size + 1; ++v)
    bag.insert(bag.end(), static_cast<std::size_t>(counts[static_cast<std::size_t>(v)]), v);

  Grid<std::int32_t> grid(size, size);
  for (std::int32_t row = 0; row < size; ++row) {
    for (std::int32_t col = 0; col < size; ++col) {
      const std::uint32_t i = random.Below(static_cast<std::uint32_t>(bag.size()));
      grid(row, col) = bag[i];
      // Erasing keeps the order of the rest; filling the gap with the last tile would deal another
      // board from the same seed.
      bag.erase(bag.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  return grid;
}

// Gives 3 up to a highest number of 6, then 4 for 7, 5 for 8, and 6 from 9 on.
std::int32_t RulesGame::NewTileMaxNumber(std::int32_t maxNumber) { return std::min(std::max(3, maxNumber - 3), 6); }

std::int32_t RulesGame::NewTileNumber(std::int32_t maxNumber, engine::RandomStream& random) {
  return random.Range(1, NewTileMaxNumber(maxNumber) + 1);
}

std::int32_t RulesGame::StarAward(std::int32_t maxNumber, engine::RandomStream& random) {
  // Award ranges by the highest number reached, both ends included.
  struct Award {
    std::int32_t upTo;
    std::int32_t min;
    std::int32_t max;
  };
  static constexpr Award kAwards[] = {{6, 10, 15},  {7, 15, 20},  {8, 20, 27},   {9, 27, 40},
                                      {10, 40, 55}, {11, 55, 80}, {12, 80, 100}, {13, 100, 130}};
  for (const Award& award : kAwards)
    if (maxNumber <= award.upTo) return random.Range(award.min, award.max + 1);
  // Above 13 the range follows the number: 14 awards 130 to 140.
  return random.Range(10 * maxNumber - 10, 10 * maxNumber + 1);
}

// Looking only up and right still meets every neighbouring pair once. Two empty cells would count
// as equal, so the board must be refilled first.
bool RulesGame::HasMove(const Grid<std::int32_t>& numbers) {
  for (std::int32_t r = 0; r < numbers.rows(); ++r) {
    for (std::int32_t c = 0; c < numbers.cols(); ++c) {
      if (r + 1 < numbers.rows() && numbers(r + 1, c) == numbers(r, c)) return true;
      if (c + 1 < numbers.cols() && numbers(r, c + 1) == numbers(r, c)) return true;
    }
  }
  return false;
}

}  // namespace board
