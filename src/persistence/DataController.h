#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "board/Grid.h"
#include "board/Tile.h"
#include "engine/core/Behaviour.h"
#include "framework/IController.h"
#include "framework/IEventListener.h"
#include "framework/IEventStart.h"
#include "framework/IProgressSaver.h"

namespace board {
struct CalendarDay;
struct BoardData;
}  // namespace board

namespace persistence {

class IDataService;

// Makes the player's progress and the game in progress survive a restart. Both records go
// through the encrypted data service: the progress record (the whole Game record) under
// "SaveData", the numbers of the board in progress under "SaveGame" and its game record
// under "SaveRecord". It loads them when the game scene starts (before the spawner lays
// out the first board), saves the board, its record and the progress together, in one
// flush, when a move settles (the spawner calls SaveGame then), on a new target, on the
// pause button and when the app is paused or quits (during play only; on the end screen
// the progress alone), and drops the saved board and record, keeping the progress, when a
// game ends or restarts. A system that kills the app without notice takes at most the move
// in flight with it.
class DataController : public engine::Behaviour,
                       public framework::IController,
                       public framework::IEventListener,
                       public framework::IEventStart,
                       public framework::IProgressSaver {
 public:
  static constexpr std::string_view SAVE_GAME = "SaveGame";
  static constexpr std::string_view SAVE_DATA = "SaveData";
  // The record of the board in progress, beside it.
  static constexpr std::string_view SAVE_RECORD = "SaveRecord";

  void LocateController() override;
  void SetListenEvents(framework::EventController& controller, const framework::EventsList& events) override;
  // Loads the records (see the class comment) and counts the start. Nothing is written here.
  void BehaviourStart() override;
  // Loads the records of the game in play (the classic or the daily one, framework::DailyMode)
  // again, as a start does: the daily switch calls it after it has saved the other game.
  void Load();
  bool IsActive() const override;

  // The board saved or loaded last, or nullptr when no game is saved. A saved board that
  // does not fit the configured board (another size, a number outside 1 to 999) was
  // dropped when it was loaded, so that a fresh board is dealt instead.
  const board::Grid<std::int32_t>* LastSaveGame() const { return m_LastSave ? &*m_LastSave : nullptr; }
  // The record saved with that board; empty when it was saved without one.
  const std::optional<std::string>& LastSaveRecord() const { return m_LastSaveRecord; }

  // Writes the progress record and flushes, in every state but a move in flight (tiles
  // sliding or falling, a tile breaking), whose progress is written when it settles.
  void SaveData() override;
  // Writes the board and the progress record and flushes, only while the state is PLAY.
  void SaveGame();
  // Forgets the saved board and stores "null" for it, with the progress, in one flush.
  void RemoveSaveGame();
  // A new game: no score yet, no new best yet.
  void OnNewGame();
  // Credits the pending star award once more. The main UI calls it when the offer pays:
  // at once off Android, after a watched video on Android.
  void AddMoreStar();

  // Paused (not resumed) or quitting: SaveGame during play, the progress record alone on
  // the end screen, nothing in the middle of a move or a break-one choice.
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  // The board configuration of the scene; the controller registers it for everyone.
  void SetBoardData(const board::BoardData* boardData) { m_BoardData = boardData; }

  // "Progress can't be saved: <reason>" once, when saves start failing: the interface takes
  // it to show the player, and the next one comes only after a save has worked again.
  static std::optional<std::string> TakeSaveNotice();

  // Where the encrypted data service comes from: the services, which sit above this
  // controller, set it before the game starts.
  using SecureDataSource = IDataService* (*)();
  static void SetSecureDataSource(SecureDataSource source);

  // The numbers a saved board may hold: those a tile can carry.
  static constexpr std::int32_t kMinTileNumber = board::kMinTileNumber;
  static constexpr std::int32_t kMaxTileNumber = board::kMaxTileNumber;

  // Whether a saved board can be laid out on a board of this size and holds only numbers
  // from kMinTileNumber to kMaxTileNumber.
  static bool FitsBoard(const board::Grid<std::int32_t>& saved, std::int32_t size);
  // Whether a saved record is a game of that day's daily board.
  static bool IsOfDay(const std::optional<std::string>& record, const board::CalendarDay& day);

 private:
  void SaveOnStop();
  void Flush(IDataService& data);
  static bool IsMoveInFlight();

  // Kept across scene loads: the store and its trouble belong to the whole run.
  static inline bool s_SaveFailing = false;
  static inline std::optional<std::string> s_SaveNotice;

  const board::BoardData* m_BoardData = nullptr;
  std::optional<board::Grid<std::int32_t>> m_LastSave;
  std::optional<std::string> m_LastSaveRecord;
};

}  // namespace persistence
