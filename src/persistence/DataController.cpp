#include "persistence/DataController.h"

#include <string>
#include <variant>

#include "board/BoardData.h"
#include "board/DailyBoard.h"
#include "board/Game.h"
#include "board/GameRecord.h"
#include "board/Tile.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SaturatingSum.h"
#include "engine/lang/TextFormat.h"
#include "engine/lang/Translation.h"
#include "framework/Components.h"
#include "framework/Controllers.h"
#include "framework/DailyMode.h"
#include "framework/EventController.h"
#include "framework/EventsList.h"
#include "framework/Systems.h"
#include "persistence/GameJson.h"
#include "persistence/GridJson.h"
#include "persistence/IDataService.h"

namespace persistence {
namespace {

using framework::Components;

DataController::SecureDataSource s_SecureDataSource = nullptr;

// The encrypted data service; nullptr only while the app shuts down, when nothing is
// read or written any more (and in a program built without the services).
IDataService* SecureData() { return s_SecureDataSource ? s_SecureDataSource() : nullptr; }

// The reasons a store gives for a failed save that a player may meet, in the store's own
// words (SQLite's on the desktop, the page's in the browser): the notice shows them in the
// player's language; any other (a rarer SQLite message) shows as the store gives it.
constexpr const char* kSaveProblems[] = {
    engine::TrLater("database or disk is full"),
    engine::TrLater("attempt to write a readonly database"),
    engine::TrLater("disk I/O error"),
    engine::TrLater("unable to open database file"),
    engine::TrLater("the preferences are kept in memory only"),
    engine::TrLater("the browser's storage for this page is full"),
    engine::TrLater("the browser refuses this page its storage"),
};

std::string SaveProblemText(const std::string& reason) {
  for (const char* known : kSaveProblems) {
    if (reason == known) return engine::Tr(known);
  }
  return reason;
}

}  // namespace

void DataController::SetSecureDataSource(SecureDataSource source) { s_SecureDataSource = source; }

void DataController::LocateController() {
  framework::Controllers::Add<DataController>(this);
  framework::Controllers::Add<framework::IProgressSaver>(this);
  framework::Controllers::Add<const board::BoardData>(m_BoardData);
}

void DataController::SetListenEvents(framework::EventController& controller, const framework::EventsList& events) {
  controller.ListenEvent(events.GAME_INIT, [](framework::EventParam) {});
  controller.ListenEvent(events.GAME_RESTART, [this](framework::EventParam) {
    OnNewGame();
    RemoveSaveGame();
  });
  // The award was credited just before: the write that drops the board keeps it too, as a
  // stop on the end screen would lose it otherwise.
  controller.ListenEvent(events.GAME_OVER, [this](framework::EventParam) { RemoveSaveGame(); });
  // The goal is reached as a move settles: the board and the new goal go together.
  controller.ListenEvent(events.GAME_GET_TARGET, [this](framework::EventParam) { SaveGame(); });
  controller.ListenEvent(events.UI_PAUSE, [this](framework::EventParam) { SaveGame(); });
}

bool DataController::IsActive() const { return gameObject()->activeSelf(); }

void DataController::BehaviourStart() {
  Load();
  board::Game& game = Components::GameData;
  game.lastVersion = engine::Application::version();
  game.countAppPlay = engine::SaturatingSum(game.countAppPlay, 1);
}

void DataController::Load() {
  board::Game& game = Components::GameData;
  OnNewGame();
  if (m_BoardData) game.targetNumber = m_BoardData->normalTargetNumber;

  IDataService* data = SecureData();
  m_LastSave = data ? data->GetObject<board::Grid<std::int32_t>>(framework::DailyMode::KeyOf(SAVE_GAME)) : std::nullopt;
  if (m_LastSave && m_BoardData && !FitsBoard(*m_LastSave, m_BoardData->size)) {
    engine::Debug::LogError("DataController: the saved board (" + std::to_string(m_LastSave->rows()) + " x " +
                            std::to_string(m_LastSave->cols()) + ") does not fit the " +
                            std::to_string(m_BoardData->size) + " x " + std::to_string(m_BoardData->size) +
                            " board or holds a number outside " + std::to_string(kMinTileNumber) + " to " +
                            std::to_string(kMaxTileNumber) + "; a new board is dealt");
    m_LastSave.reset();
  }
  m_LastSaveRecord =
      data && m_LastSave ? data->GetObject<std::string>(framework::DailyMode::KeyOf(SAVE_RECORD)) : std::nullopt;
  if (const auto& day = framework::DailyMode::Day(); day && m_LastSave && !IsOfDay(m_LastSaveRecord, *day)) {
    // A daily board left from another day: today's board is dealt instead.
    m_LastSave.reset();
    m_LastSaveRecord.reset();
  }

  const std::optional<board::Game> saved =
      data ? data->GetObject<board::Game>(framework::DailyMode::KeyOf(SAVE_DATA)) : std::nullopt;
  if (saved) {
    // Everything but the play state, which belongs to the board now on screen.
    game.lastVersion = saved->lastVersion;
    game.countAppPlay = saved->countAppPlay;
    game.score = saved->score;
    game.bestScore = saved->bestScore;
    game.star = saved->star;
    game.isNewBest = saved->isNewBest;
    game.isSound = saved->isSound;
    game.bestNumber = saved->bestNumber;
    game.targetNumber = saved->targetNumber;
  }
  // Without a board in play this start deals a new game: the score and the new-best mark
  // of a game that ended (the player quit on its end screen) stay with that game.
  if (!m_LastSave) OnNewGame();
}

bool DataController::IsOfDay(const std::optional<std::string>& record, const board::CalendarDay& day) {
  if (!record) return false;
  const auto parsed = board::GameRecord::Parse(*record);
  const auto* header = std::get_if<board::GameRecord>(&parsed);
  return header && board::DailyBoard::IsOfDay(*header, day);
}

bool DataController::FitsBoard(const board::Grid<std::int32_t>& saved, std::int32_t size) {
  if (saved.rows() != size || saved.cols() != size) return false;
  for (const std::int32_t number : saved.cells()) {
    if (number < kMinTileNumber || number > kMaxTileNumber) return false;
  }
  return true;
}

void DataController::SaveData() {
  if (IsMoveInFlight()) return;
  IDataService* data = SecureData();
  if (!data) return;
  data->SetObject(framework::DailyMode::KeyOf(SAVE_DATA), Components::GameData);
  Flush(*data);
}

void DataController::SaveGame() {
  if (Components::GameData.state != board::GameState::PLAY) return;
  IDataService* data = SecureData();
  if (!data) return;
  const board::Board& gameBoard = Components::GameBoard;
  const std::int32_t size = gameBoard.size;
  if (!m_LastSave || m_LastSave->rows() != size) m_LastSave.emplace(size, size);
  for (std::int32_t row = 0; row < size; ++row) {
    for (std::int32_t col = 0; col < size; ++col) {
      // A hole (there is none during play) is kept as 0, which the next start refuses.
      const board::Tile* tile = gameBoard.tiles(row, col);
      (*m_LastSave)(row, col) = tile ? tile->number : 0;
    }
  }
  data->SetObject(framework::DailyMode::KeyOf(SAVE_GAME), *m_LastSave);
  m_LastSaveRecord = framework::Systems::Record().Text();
  data->SetObject(framework::DailyMode::KeyOf(SAVE_RECORD), m_LastSaveRecord);
  data->SetObject(framework::DailyMode::KeyOf(SAVE_DATA), Components::GameData);
  Flush(*data);
}

void DataController::Flush(IDataService& data) {
  if (data.Save()) {
    s_SaveFailing = false;
    return;
  }
  // A full or read-only folder fails every save the same way: the player hears of it once,
  // and again only after saving has worked in between.
  if (s_SaveFailing) return;
  s_SaveFailing = true;
  s_SaveNotice = engine::FormatText(engine::Tr("Progress can't be saved: %s"), {SaveProblemText(data.SaveProblem())});
}

std::optional<std::string> DataController::TakeSaveNotice() {
  std::optional<std::string> notice = std::move(s_SaveNotice);
  s_SaveNotice.reset();
  return notice;
}

void DataController::RemoveSaveGame() {
  m_LastSave.reset();
  m_LastSaveRecord.reset();
  IDataService* data = SecureData();
  if (!data) return;
  data->SetObject(framework::DailyMode::KeyOf(SAVE_GAME), std::optional<board::Grid<std::int32_t>>());
  data->SetObject(framework::DailyMode::KeyOf(SAVE_RECORD), std::optional<std::string>());
  data->SetObject(framework::DailyMode::KeyOf(SAVE_DATA), Components::GameData);
  Flush(*data);
}

bool DataController::IsMoveInFlight() {
  // A merge or a break has changed the score or the stars before its tiles have come down:
  // its progress waits for its board, and both are written when the move settles, so that
  // what is stored always agrees with itself (a kill then loses the move in flight, whole).
  // While the hammer waits for its tile nothing asks for a save but the break itself.
  const board::GameState state = Components::GameData.state;
  return state == board::GameState::MOVE_DOWN || state == board::GameState::BREAK_ONE;
}

void DataController::OnNewGame() {
  Components::GameData.isNewBest = false;
  Components::GameData.score = 0;
}

void DataController::AddMoreStar() {
  Components::GameData.star = engine::SaturatingSum(Components::GameData.star, Components::Temp.starAdd);
}

void DataController::OnApplicationPause(bool paused) {
  if (paused) SaveOnStop();
}

void DataController::OnApplicationQuit() { SaveOnStop(); }

void DataController::SaveOnStop() {
  // On the end screen (no board in play) the progress alone is written, so that a star
  // award taken there survives the stop; in the middle of a move or a break-one choice
  // nothing is, as the board and the score would not agree.
  if (Components::GameData.state == board::GameState::NONE) {
    SaveData();
    return;
  }
  SaveGame();
}

}  // namespace persistence
