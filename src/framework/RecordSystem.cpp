/*
 * Keeps the seed, the action list and the random stream of the current game in step. All of that
 * state sits in Components::Record, so the system object itself holds none. BeginGame or
 * ResumeGame sets up record and stream together, then Add appends actions and Text writes the
 * record out. A game that lost its record still gets a seeded stream, so the rules can draw from
 * it as usual.
 */
#include "framework/RecordSystem.h"

#include <variant>

#include "board/BoardData.h"
#include "board/DailyBoard.h"
#include "board/GameRecord.h"
#include "board/RulesGame.h"
#include "engine/core/Debug.h"
#include "framework/Components.h"
#include "framework/DailyMode.h"

namespace framework {
namespace {

// Every call uses up a seed, so take it once per game and keep the result.
std::uint64_t TakeNextSeed() {
  board::PlayRecord& play = Components::Record;
  const std::uint64_t seed = play.nextSeed;
  play.nextSeed = RecordSystem::SeedAfter(seed);
  return seed;
}

// A save from before records were kept is no fault; a record that is there but does not
// lead to its board is one, and always logged.
void GoOnWithoutRecord(const std::string& why, bool fault) {
  const std::string line = "The restored game goes on without a record: " + why;
  if (fault)
    engine::Debug::LogError(line);
  else
    engine::Debug::Log(line);
  // With the record gone, Add does nothing and Text answers nullopt until the next game sets one.
  Components::Record.game.reset();
  Components::Record.random.Seed(TakeNextSeed());
}

}  // namespace

engine::RandomStream& RecordSystem::Random() const { return Components::Record.random; }

void RecordSystem::SetNextSeed(std::uint64_t seed) const { Components::Record.nextSeed = seed; }

std::uint64_t RecordSystem::SeedAfter(std::uint64_t seed) { return engine::RandomStream::SplitMix64(seed); }

void RecordSystem::BeginGame(const board::BoardData& boardData, std::int32_t stars) const {
  // The daily path leaves nextSeed alone, so the next ordinary deal gets the seed it would have
  // had anyway.
  if (const auto& day = DailyMode::Day()) {
    // The day's board, the same for everyone: its seed and settings, and no stars.
    board::GameRecord record = board::DailyBoard::Header(*day);
    // The stars argument is not used here: the player's count is set from the header, so that game
    // and record start equal.
    Components::GameData.star = record.stars;
    Components::Record.random.Seed(record.seed);
    Components::Record.game = std::move(record);
    return;
  }
  board::GameRecord record;
  record.seed = TakeNextSeed();
  record.size = boardData.size;
  record.stars = stars;
  record.undoDepth = boardData.undoMax;
  record.breakCost = boardData.starSkillBreakRequire;
  // The seed is read before the record is moved into place.
  Components::Record.random.Seed(record.seed);
  Components::Record.game = std::move(record);
}

bool RecordSystem::ResumeGame(const std::optional<std::string>& saved, const board::Grid<std::int32_t>& numbers,
                              std::int32_t score, std::int32_t stars) const {
  if (!saved) {
    GoOnWithoutRecord("it was saved without one", false);
    return false;
  }
  // Parse and Replay each answer either a result or a text saying what went wrong, and that text
  // ends up in the log line.
  auto parsed = board::GameRecord::Parse(*saved);
  if (const auto* bad = std::get_if<std::string>(&parsed)) {
    GoOnWithoutRecord(*bad, true);
    return false;
  }
  board::GameRecord& record = std::get<board::GameRecord>(parsed);
  const auto replayed = board::RulesGame::Replay(record);
  if (const auto* bad = std::get_if<std::string>(&replayed)) {
    GoOnWithoutRecord("its record does not replay: " + *bad, true);
    return false;
  }
  const board::RulesGame& game = std::get<board::RulesGame>(replayed);
  // All four must match: a saved score of 120 against a replayed 118 rejects the record even when
  // the boards are equal.
  if (game.state() != board::GameState::PLAY || game.numbers() != numbers || game.score() != score ||
      game.stars() != stars) {
    GoOnWithoutRecord("its record leads to another board, score or star count", true);
    return false;
  }
  Components::Record.random = game.random();
  Components::Record.game = std::move(record);
  return true;
}

void RecordSystem::Add(const board::RecordAction& action) const {
  if (Components::Record.game) Components::Record.game->actions.push_back(action);
}

std::optional<std::string> RecordSystem::Text() const {
  if (!Components::Record.game) return std::nullopt;
  return Components::Record.game->Text();
}

}  // namespace framework
