#pragma once
#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "engine/net/WebRequest.h"
#include "persistence/IDataService.h"
#include "services/DailyStanding.h"
#include "services/LeaderboardPlayer.h"

namespace services {

// The game's side of the leaderboard server (docs/SERVER.md). The player is registered
// under an anonymous name the first time the server is needed; a counted daily game's
// record waits in a queue, kept encrypted in the store, until the server has taken it or
// refused it for good, so that a game is neither lost to a dead network or a kill nor
// sent twice. Nothing here waits: Update moves the requests on once a frame, one call
// to the server at a time in the order the game made them, and after a failure the
// next try waits longer each time (2 s doubling to 5 minutes).
class LeaderboardClient {
 public:
  static constexpr const char* SAVE_PLAYER = "SaveLeaderboardPlayer";
  static constexpr const char* SAVE_QUEUE = "SaveScoreQueue";
  static constexpr double kFirstRetrySeconds = 2.0;
  static constexpr double kLastRetrySeconds = 300.0;
  // The top of the day's board that the game shows.
  static constexpr int kTopLines = 10;
  // The longest name the server takes, in characters.
  static constexpr std::size_t kMaxNameLength = 20;

  // host is the server's address ("http://127.0.0.1:8787"); the store keeps the player
  // and the queue across runs.
  LeaderboardClient(std::string host, persistence::IDataService& store, const engine::WebRequest::Options& options);

  // Moves the calls on; now is the unpaused real time in seconds.
  void Update(double now);

  // Queues a counted daily game's record, stores the queue and sends it when it can.
  void SubmitRecord(const std::string& record);
  // Registers the player if they are not yet (a name given first replaces the drawn one).
  void Register(std::function<void(bool)> done);
  // Renames the player; false when the name is not one the server takes (see CleanName).
  // done learns whether the server took it.
  bool Rename(const std::string& name, std::function<void(bool)> done);
  // Asks for a day's board ("YYYY-MM-DD"): the top lines and the player's own.
  void RequestDailyBoard(const std::string& day);

  const LeaderboardPlayer& player() const { return m_Player; }
  std::size_t pendingCount() const { return m_Queue.size(); }
  const DailyStanding& standing() const { return m_Standing; }
  // Whether a call is on its way or waits for its retry.
  bool busy() const { return m_Call.has_value() || m_Board.has_value(); }

  // The name as the server would keep it: trimmed of blanks, 1 to kMaxNameLength
  // characters of valid UTF-8 with no control character; nothing otherwise.
  static std::optional<std::string> CleanName(const std::string& text);
  // "Player " and four digits from the cosmetic random stream.
  static std::string DrawName();

 private:
  enum class CallKind { Register, Rename, Score };

  void StartNextCall();
  void FinishCall(double now);
  // False when the player is still not registered.
  bool FinishRegister(const engine::WebRequest& request);
  void FinishRename(const engine::WebRequest& request);
  void FinishScore(const engine::WebRequest& request);
  void StartBoard();
  void FinishBoard();
  // The server no longer knows the token (a new database): the player is registered
  // again, as the same name, at the next call.
  void ForgetRefusedToken();
  // Whether an answer says to try again later: no answer, a time-out, too many
  // requests, or the server's own trouble.
  static bool IsWorthRetrying(int status);
  void Fail(double now, const std::string& what, const engine::WebRequest& request);
  void CompleteWaiters(std::vector<std::function<void(bool)>>& waiters, bool result);
  void StorePlayer();
  void StoreQueue();
  void LoadStored();
  std::string Url(const std::string& path) const;
  std::vector<std::string> AuthHeaders() const;

  std::string m_Host;
  persistence::IDataService& m_Store;
  engine::WebRequest::Options m_Options;
  LeaderboardPlayer m_Player;
  std::deque<std::string> m_Queue;
  bool m_WantRegister = false;
  std::vector<std::function<void(bool)>> m_RegisterWaiters;
  std::vector<std::function<void(bool)>> m_RenameWaiters;

  struct Call {
    CallKind kind;
    engine::WebRequest request;
  };
  std::optional<Call> m_Call;
  double m_RetryAt = 0.0;
  double m_RetryDelay = 0.0;

  // The board's two reads, the top and then the player's line.
  struct BoardRead {
    bool own;
    engine::WebRequest request;
  };
  std::optional<BoardRead> m_Board;
  DailyStanding m_Standing;
};

}  // namespace services
