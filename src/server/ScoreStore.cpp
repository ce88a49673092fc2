/*
 * Keeps players, their games and the board entries, along with two tables of counts: entries per
 * score and entries per band of scores. AddGame writes a game, its entries and the counts in one
 * transaction, so the counts agree with the entries that Top and Around page through. A rank is
 * one, plus the entries with higher scores, plus the ties with a smaller game id. The work given
 * to Transact may run again after a deadlock, so it sets its results afresh on each run.
 */
#include "server/ScoreStore.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "server/Schema.h"
#include "server/SqlError.h"
#include "server/SqlStatement.h"

namespace server {

using board::LeaderboardEntry;

namespace {

// RETURNING gives a row only when the insert took place, so a taken id shows as an empty result
// and not as an error.
constexpr SqlStatement kAddPlayer = {"add_player",
                                     "INSERT INTO players (id, name, secret_hash, created_at) VALUES (?1, ?2, ?3, ?4) "
                                     "ON CONFLICT (id) DO NOTHING RETURNING id"};
constexpr SqlStatement kRenamePlayer = {"rename_player", "UPDATE players SET name = ?2 WHERE id = ?1 RETURNING id"};
constexpr SqlStatement kSecretHash = {"secret_hash", "SELECT secret_hash FROM players WHERE id = ?1"};

constexpr SqlStatement kSameRecord = {
    "same_record", "SELECT id, counted FROM games WHERE player_id = ?1 AND day = ?2 AND record = ?3"};
// A game goes in with counted 0; kMarkCounted sets it to 1 once the game has won the day's entry.
constexpr SqlStatement kAddGame = {
    "add_game",
    "INSERT INTO games (player_id, day, score, top_tile, moves, counted, record, submitted_at) "
    "VALUES (?1, ?2, ?3, ?4, ?5, 0, ?6, ?7) RETURNING id"};
constexpr SqlStatement kMarkCounted = {"mark_counted", "UPDATE games SET counted = 1 WHERE id = ?1"};

// A new entry, or nothing when the player has one on the board already; under
// PostgreSQL a second transaction adding the same entry waits for the first to end.
constexpr SqlStatement kAddEntry = {
    "add_entry",
    "INSERT INTO entries (board, player_id, score, top_tile, game_id) VALUES (?1, ?2, ?3, ?4, ?5) "
    "ON CONFLICT (board, player_id) DO NOTHING RETURNING game_id"};
// A better game takes the entry's place and hands back the score it replaced: SET reads
// the row as it was, so previous_score gets the old score in the same step.
constexpr SqlStatement kRaiseEntry = {
    "raise_entry",
    "UPDATE entries SET previous_score = score, score = ?3, top_tile = ?4, game_id = ?5 "
    "WHERE board = ?1 AND player_id = ?2 AND score < ?3 RETURNING previous_score"};
// The change is added to the count already there, so -1 takes an entry off. A score that nobody
// holds any more stays as a row with 0, which adds nothing to a sum.
constexpr SqlStatement kCountScore = {
    "count_score",
    "INSERT INTO score_counts (board, score, entries) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (board, score) DO UPDATE SET entries = score_counts.entries + excluded.entries"};
constexpr SqlStatement kCountBand = {
    "count_band",
    "INSERT INTO band_counts (board, band, entries) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (board, band) DO UPDATE SET entries = band_counts.entries + excluded.entries"};

// Entries above a score: whole bands above its band, then the scores above it within
// its band. ?1 board, ?2 its band, ?3 the score, ?4 the first score of the next band.
constexpr SqlStatement kEntriesAbove = {
    "entries_above",
    "SELECT (SELECT COALESCE(SUM(entries), 0) FROM band_counts WHERE board = ?1 AND band > ?2) + "
    "(SELECT COALESCE(SUM(entries), 0) FROM score_counts WHERE board = ?1 AND score > ?3 AND score < ?4)"};
constexpr SqlStatement kTiesBefore = {"ties_before",
                                      "SELECT COUNT(*) FROM entries WHERE board = ?1 AND score = ?2 AND game_id < ?3"};
constexpr SqlStatement kEntriesAt = {
    "entries_at", "SELECT COALESCE(SUM(entries), 0) FROM score_counts WHERE board = ?1 AND score = ?2"};
constexpr SqlStatement kBoardSize = {"board_size",
                                     "SELECT COALESCE(SUM(entries), 0) FROM band_counts WHERE board = ?1"};
constexpr SqlStatement kEntryOf = {"entry_of",
                                   "SELECT score, game_id FROM entries WHERE board = ?1 AND player_id = ?2"};

// Pages of a board in rank order (and backwards), each one range of the rank index.
constexpr SqlStatement kTop = {"top",
                               "SELECT p.name, e.score, e.top_tile FROM entries e JOIN players p ON p.id = e.player_id "
                               "WHERE e.board = ?1 ORDER BY e.score DESC, e.game_id LIMIT ?2"};
// Ties ranked above the player, nearest first: the descending game id makes LIMIT keep the closest
// ones.
constexpr SqlStatement kTiesUp = {
    "ties_up",
    "SELECT p.name, e.score, e.top_tile FROM entries e JOIN players p ON p.id = e.player_id "
    "WHERE e.board = ?1 AND e.score = ?2 AND e.game_id < ?3 ORDER BY e.game_id DESC LIMIT ?4"};
// The reverse of rank order: the lowest of the higher scores first, and within one score the
// latest game first.
constexpr SqlStatement kHigherUp = {
    "higher_up",
    "SELECT p.name, e.score, e.top_tile FROM entries e JOIN players p ON p.id = e.player_id "
    "WHERE e.board = ?1 AND e.score > ?2 ORDER BY e.score, e.game_id DESC LIMIT ?3"};
// The >= takes in the player's own entry, which is the first row of the answer.
constexpr SqlStatement kTiesDown = {
    "ties_down",
    "SELECT p.name, e.score, e.top_tile FROM entries e JOIN players p ON p.id = e.player_id "
    "WHERE e.board = ?1 AND e.score = ?2 AND e.game_id >= ?3 ORDER BY e.game_id LIMIT ?4"};
constexpr SqlStatement kLowerDown = {
    "lower_down",
    "SELECT p.name, e.score, e.top_tile FROM entries e JOIN players p ON p.id = e.player_id "
    "WHERE e.board = ?1 AND e.score < ?2 ORDER BY e.score DESC, e.game_id LIMIT ?3"};

constexpr SqlStatement kPing = {"ping", "SELECT 1"};

// Scores 0 to 255 are band 0, 256 to 511 band 1. The bands are stored in band_counts, so another
// width would need those rows counted anew.
std::int64_t BandOf(std::int64_t score) { return score / ScoreStore::kBandWidth; }

std::int64_t EntriesAbove(SqlConnection& connection, const std::string& board, std::int64_t score) {
  // For score 600 the band is 2: bands from 3 up are summed whole, then the single scores 601 to
  // 767, since 768 opens the next band.
  const std::int64_t band = BandOf(score);
  return connection.Run(kEntriesAbove, {board, band, score, (band + 1) * ScoreStore::kBandWidth}).front().Int(0);
}

// The rank of an entry already on the board. With 4 higher entries and 1 earlier tie it is 6; the
// entry does not count itself, as its own game id is not below itself.
std::int64_t RankOf(SqlConnection& connection, const std::string& board, std::int64_t score, std::int64_t gameId) {
  return 1 + EntriesAbove(connection, board, score) +
         connection.Run(kTiesBefore, {board, score, gameId}).front().Int(0);
}

// The place a score would take behind every entry that has it already.
std::int64_t PlaceOf(SqlConnection& connection, const std::string& board, std::int64_t score) {
  // With 4 higher entries and 2 of the same score, the place is 7.
  return 1 + EntriesAbove(connection, board, score) + connection.Run(kEntriesAt, {board, score}).front().Int(0);
}

// Changes to the counts, applied together in one order (board, then score), so that two
// transactions never wait for each other's counts in opposite orders.
class CountChanges {
 public:
  void Add(const std::string& board, std::int64_t score, std::int64_t change) {
    m_Scores[{board, score}] += change;
    // A raise from 300 to 400 stays in band 1, where -1 and +1 add up to 0, and Apply then leaves
    // that band's row alone.
    m_Bands[{board, BandOf(score)}] += change;
  }

  void Apply(SqlConnection& connection) const {
    // The maps hand out their keys sorted, and all score rows come before the band rows. Both
    // loops must keep this order for transactions not to deadlock on the counts.
    for (const auto& [key, change] : m_Scores)
      if (change != 0) connection.Run(kCountScore, {key.first, key.second, change});
    for (const auto& [key, change] : m_Bands)
      if (change != 0) connection.Run(kCountBand, {key.first, key.second, change});
  }

 private:
  std::map<std::pair<std::string, std::int64_t>, std::int64_t> m_Scores;
  std::map<std::pair<std::string, std::int64_t>, std::int64_t> m_Bands;
};

void AppendEntries(std::vector<LeaderboardEntry>& to, const std::vector<SqlRow>& rows) {
  // The rank is 0 until the caller numbers the finished list; the columns are name, score and top
  // tile, in the order the page statements select them.
  for (const SqlRow& row : rows) to.push_back({0, row.Text(0), row.Int(1), row.Int(2)});
}

}  // namespace

// A SqlError from the migration leaves the constructor, so no store exists over tables of the
// wrong version.
ScoreStore::ScoreStore(SqlDatabase& database) : m_Database(database) { Schema::Migrate(database); }

bool ScoreStore::AddPlayer(const std::string& id, const std::string& name, const std::string& secretHash,
                           std::int64_t nowMicros) {
  bool added = false;
  m_Database.Transact(true, [&](SqlConnection& connection) {
    added = !connection.Run(kAddPlayer, {id, name, secretHash, nowMicros}).empty();
  });
  return added;
}

bool ScoreStore::RenamePlayer(const std::string& id, const std::string& name) {
  bool renamed = false;
  m_Database.Transact(true, [&](SqlConnection& connection) {
    renamed = !connection.Run(kRenamePlayer, {id, name}).empty();
  });
  return renamed;
}

std::optional<std::string> ScoreStore::SecretHashOf(const std::string& id) {
  std::optional<std::string> hash;
  m_Database.Transact(false, [&](SqlConnection& connection) {
    const std::vector<SqlRow> rows = connection.Run(kSecretHash, {id});
    hash = rows.empty() ? std::nullopt : std::optional(rows.front().Text(0));
  });
  return hash;
}

StoredGame ScoreStore::AddGame(const std::string& playerId, const VerifiedGame& game, std::int64_t nowMicros) {
  const std::string& record = game.record;
  // The day and the board keys are kept in named strings because SqlParam only views its text,
  // which must outlive each call to Run.
  const std::string day = game.day.Text();
  const std::string daily = LeaderboardKey::Daily(game.day).text();
  const std::string boards[] = {LeaderboardKey::Weekly(game.day.Week()).text(), LeaderboardKey::AllTime().text()};
  StoredGame stored;
  m_Database.Transact(true, [&](SqlConnection& connection) {
    // A run that a deadlock ended may have filled this in already, so it starts empty again.
    stored = StoredGame{};
    // This comes before the insert: a record sent again would otherwise be stored a second time,
    // as practice.
    const std::vector<SqlRow> same = connection.Run(kSameRecord, {playerId, day, record});
    if (!same.empty()) {
      stored.repeated = true;
      stored.counted = same.front().Int(1) != 0;
      // A practice game has no entry to rank, so it gets the place its score would take today's
      // entries into account.
      stored.rank = stored.counted ? RankOf(connection, daily, game.score, same.front().Int(0))
                                   : PlaceOf(connection, daily, game.score);
      return;
    }
    const std::int64_t gameId =
        connection.Run(kAddGame, {playerId, day, game.score, game.topTile, game.moves, record, nowMicros})
            .front()
            .Int(0);
    // This insert decides whether the game counts: a conflict means the player has an entry for
    // the day already. The game row must exist first, as the entry carries its id.
    stored.counted = !connection.Run(kAddEntry, {daily, playerId, game.score, game.topTile, gameId}).empty();
    // A practice game ends here, with its row stored but the weekly and all-time boards untouched,
    // however high its score.
    if (!stored.counted) {
      stored.rank = PlaceOf(connection, daily, game.score);
      return;
    }
    connection.Run(kMarkCounted, {gameId});
    CountChanges changes;
    changes.Add(daily, game.score, 1);
    for (const std::string& board : boards) {
      if (!connection.Run(kAddEntry, {board, playerId, game.score, game.topTile, gameId}).empty()) {
        changes.Add(board, game.score, 1);
        continue;
      }
      // The statement asks for a strictly lower old score, so a game that only equals it leaves
      // the entry with its older game id and its place among the ties.
      const std::vector<SqlRow> raised =
          connection.Run(kRaiseEntry, {board, playerId, game.score, game.topTile, gameId});
      if (raised.empty()) continue;
      // The old score moves out and the new one in: from 300 to 700, score 300 and band 1 lose one
      // entry, score 700 and band 2 gain one.
      changes.Add(board, raised.front().Int(0), -1);
      changes.Add(board, game.score, 1);
    }
    // The counts wait until all boards are done, so that CountChanges can write them in its one
    // order.
    changes.Apply(connection);
    stored.rank = RankOf(connection, daily, game.score, gameId);
  });
  return stored;
}

std::vector<LeaderboardEntry> ScoreStore::Top(const LeaderboardKey& board, std::int64_t limit) {
  std::vector<LeaderboardEntry> entries;
  m_Database.Transact(false, [&](SqlConnection& connection) {
    entries.clear();
    AppendEntries(entries, connection.Run(kTop, {board.text(), limit}));
  });
  // Ranks follow from position, as the page starts at the top; tied entries get different ranks.
  for (std::size_t i = 0; i < entries.size(); ++i) entries[i].rank = static_cast<std::int64_t>(i) + 1;
  return entries;
}

std::optional<std::vector<LeaderboardEntry>> ScoreStore::Around(const LeaderboardKey& board,
                                                                const std::string& playerId, std::int64_t limit) {
  std::optional<std::vector<LeaderboardEntry>> window;
  std::int64_t first = 1;
  m_Database.Transact(false, [&](SqlConnection& connection) {
    window.reset();
    const std::vector<SqlRow> mine = connection.Run(kEntryOf, {board.text(), playerId});
    if (mine.empty()) return;
    const std::int64_t score = mine.front().Int(0);
    const std::int64_t gameId = mine.front().Int(1);
    const std::int64_t rank = RankOf(connection, board.text(), score, gameId);
    const std::int64_t size = connection.Run(kBoardSize, {board.text()}).front().Int(0);
    // With limit 5 and rank 10 of 100, the window starts at 8; at rank 99 it would start at 97 and
    // is moved back to 96, to end at 100. On a board shorter than the limit the upper bound
    // becomes 1, so the bounds never cross.
    first = std::clamp(rank - (limit - 1) / 2, std::int64_t{1}, std::max(std::int64_t{1}, size - limit + 1));

    // Upward from the player's entry: its ties that came first, then higher scores.
    std::vector<LeaderboardEntry> above;
    const std::int64_t wantAbove = rank - first;
    if (wantAbove > 0) AppendEntries(above, connection.Run(kTiesUp, {board.text(), score, gameId, wantAbove}));
    const auto haveAbove = static_cast<std::int64_t>(above.size());
    // Higher scores are asked for only when the ties did not fill the part above.
    if (haveAbove < wantAbove)
      AppendEntries(above, connection.Run(kHigherUp, {board.text(), score, wantAbove - haveAbove}));
    // Both queries went upward from the player, so the rows are turned round to put the best
    // first.
    std::reverse(above.begin(), above.end());
    // From the player's entry down: its later ties, then lower scores.
    std::vector<LeaderboardEntry> below;
    // The player's own entry is among these: with limit 5 and 2 rows above, 3 are wanted from it
    // downward.
    const std::int64_t wantBelow = limit - static_cast<std::int64_t>(above.size());
    AppendEntries(below, connection.Run(kTiesDown, {board.text(), score, gameId, wantBelow}));
    const auto haveBelow = static_cast<std::int64_t>(below.size());
    if (haveBelow < wantBelow)
      AppendEntries(below, connection.Run(kLowerDown, {board.text(), score, wantBelow - haveBelow}));
    // The first rank is worked out again from the rows really fetched, so the player's own entry
    // gets exactly the rank computed for it.
    first = rank - static_cast<std::int64_t>(above.size());
    above.insert(above.end(), below.begin(), below.end());
    window = std::move(above);
  });
  if (window) {
    for (std::size_t i = 0; i < window->size(); ++i) (*window)[i].rank = first + static_cast<std::int64_t>(i);
  }
  return window;
}

void ScoreStore::Ping() {
  // A failure reaches the caller as the exception that Transact passes on.
  m_Database.Transact(false, [](SqlConnection& connection) { connection.Run(kPing, {}); });
}

}  // namespace server
