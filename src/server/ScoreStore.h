#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "board/LeaderboardEntry.h"
#include "server/LeaderboardKey.h"
#include "server/SqlDatabase.h"
#include "server/StoredGame.h"
#include "server/VerifiedGame.h"

namespace server {

// Players, their games and the boards, over either database with the same statements.
// Every call is one transaction; all of them may run at once from many threads. Each
// counted game goes on three boards: its day's, its ISO week's and the all-time board,
// one entry a player on each (the day's first game; the best of the week and of all
// time, an earlier game keeping its place over a later one of the same score). Ties rank
// by the order the games came in.
class ScoreStore {
 public:
  // Brings the tables to this build's version first (Schema::Migrate).
  explicit ScoreStore(SqlDatabase& database);

  // False when the id is taken already (the caller draws another).
  bool AddPlayer(const std::string& id, const std::string& name, const std::string& secretHash, std::int64_t nowMicros);
  // Gives the player another name, on every board at once (the boards show the
  // players' names of now); false for an unknown id.
  bool RenamePlayer(const std::string& id, const std::string& name);
  // The hash of the player's secret; nothing for an unknown id.
  std::optional<std::string> SecretHashOf(const std::string& id);

  // Stores a verified game of the player. The player's first game of its day counts; a
  // later one is practice. The same record sent again (a client that never heard the
  // answer) is not stored twice: the answer is the first one's, with its rank of now.
  StoredGame AddGame(const std::string& playerId, const VerifiedGame& game, std::int64_t nowMicros);

  // The first `limit` entries of a board, best first.
  std::vector<board::LeaderboardEntry> Top(const LeaderboardKey& board, std::int64_t limit);
  // `limit` entries around the player's: its own in the middle where the board allows
  // (at the top or the bottom, the window keeps its length). Nothing when the player has
  // no entry on the board.
  std::optional<std::vector<board::LeaderboardEntry>> Around(const LeaderboardKey& board, const std::string& playerId,
                                                             std::int64_t limit);

  // A round trip to the database (the health check).
  void Ping();

  // The width of the bands of scores that ranks are added up by.
  static constexpr std::int64_t kBandWidth = 256;

 private:
  SqlDatabase& m_Database;
};

}  // namespace server
