/*
 * Runs the score store on SQLite and on PostgreSQL through one parameterised fixture, checking
 * both what the store returns and the rows underneath. A test usually registers players with
 * Player, stores games with Add and then reads boards through m_Store. Query goes round the store
 * to the tables, and ExpectCountsAgree uses it to hold the two count tables against the entries.
 * Since the boards and counts are kept in step by each stored game, that check comes last, after
 * all writes.
 */
#include "server/ScoreStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "StoreFixture.h"
#include "engine/core/RandomStream.h"
#include "server/Schema.h"
#include "server/SqlError.h"

namespace {

using board::CalendarDay;
using board::LeaderboardEntry;
using server::LeaderboardKey;
using server::SqlConnection;
using server::SqlRow;
using server::SqlStatement;
using server::VerifiedGame;
using server_test::StoreFixture;
using server_test::TestDatabase;

class ScoreStoreTest : public StoreFixture {
 protected:
  // A player named after its id; ids are 32 hex digits, as the API draws them.
  std::string Player(int n) {
    // The format pads with zeros, so 1 becomes 31 zeros and a 1. The 32 digits and the closing
    // zero byte fit in the 40 bytes.
    char id[40];
    std::snprintf(id, sizeof id, "%032x", n);
    // This has to be an EXPECT: a fatal ASSERT returns without a value and does not compile in a
    // function that returns a string.
    EXPECT_TRUE(m_Store->AddPlayer(id, "player " + std::to_string(n), "hash", 0));
    return id;
  }

  static VerifiedGame Game(const CalendarDay& day, std::int64_t score, const std::string& record) {
    // The last two fields follow from the score, so a test can work out the entry it expects: 700
    // gives 5 + 0 = 5 and 10 + 11 = 21.
    return VerifiedGame{record, day, score, 5 + score % 7, 10 + score % 13};
  }

  server::StoredGame Add(const std::string& player, const CalendarDay& day, std::int64_t score) {
    // The counter gives each game a record text of its own. With equal texts, a player's second
    // game would be taken as the first one sent again.
    const int record = m_Records++;
    return m_Store->AddGame(player, Game(day, score, "record " + std::to_string(record)), record);
  }

  // Rows of a query run straight on the database.
  std::vector<SqlRow> Query(const SqlStatement& statement) {
    std::vector<SqlRow> rows;
    // The rows are assigned and not appended, so the result holds one run's rows even if the
    // function is called more than once.
    m_Database->Transact(true, [&](SqlConnection& connection) { rows = connection.Run(statement, {}); });
    return rows;
  }

  // Every board's entries against its counts, by score and by band.
  void ExpectCountsAgree() {
    constexpr SqlStatement kEntries = {"t_entries",
                                       "SELECT board, COUNT(*) FROM entries GROUP BY board ORDER BY board"};
    // Grouping entries gives no row for a board without entries, while a count row may stand at 0.
    // HAVING leaves such boards out so that the lists can be equal.
    constexpr SqlStatement kScores = {
        "t_scores",
        "SELECT board, SUM(entries) FROM score_counts GROUP BY board HAVING SUM(entries) > 0 ORDER BY board"};
    constexpr SqlStatement kBands = {
        "t_bands", "SELECT board, SUM(entries) FROM band_counts GROUP BY board HAVING SUM(entries) > 0 ORDER BY board"};
    // Sums can agree while single scores are wrong, for example one score counted twice and
    // another not at all. This query finds each score whose count differs from its entries; a
    // count of 0 has to meet no entries.
    constexpr SqlStatement kWrongScores = {
        "t_wrong_scores",
        "SELECT c.board, c.score FROM score_counts c WHERE c.entries <> "
        "(SELECT COUNT(*) FROM entries e WHERE e.board = c.board AND e.score = c.score)"};
    // The lists are compared element by element, which works because each of the three queries
    // orders its rows by board.
    const auto pairs = [](const std::vector<SqlRow>& rows) {
      std::vector<std::pair<std::string, std::int64_t>> out;
      for (const SqlRow& row : rows) out.emplace_back(row.Text(0), row.Int(1));
      return out;
    };
    const auto entries = pairs(Query(kEntries));
    EXPECT_EQ(pairs(Query(kScores)), entries);
    EXPECT_EQ(pairs(Query(kBands)), entries);
    EXPECT_TRUE(Query(kWrongScores).empty());
  }

  int m_Records = 0;
};

const CalendarDay kDay{2025, 5, 20};  // a Tuesday of 2025-W21

TEST_P(ScoreStoreTest, TheTablesAreTheSameOnBothDatabasesAndMadeOnce) {
  constexpr SqlStatement kSqliteColumns = {
      "t_sqlite_columns",
      "SELECT m.name, p.name FROM sqlite_master m JOIN pragma_table_info(m.name) p "
      "WHERE m.type = 'table' ORDER BY m.name, p.cid"};
  constexpr SqlStatement kPostgresColumns = {
      "t_postgres_columns",
      "SELECT table_name, column_name FROM information_schema.columns WHERE table_schema = current_schema() "
      "ORDER BY table_name, ordinal_position"};
  std::vector<std::string> columns;
  for (const SqlRow& row : Query(GetParam() == TestDatabase::Kind::Sqlite ? kSqliteColumns : kPostgresColumns))
    columns.push_back(row.Text(0) + "." + row.Text(1));
  // Tables come in order of name and columns in the order they were defined, in both queries. A
  // new column has to be added here at its own place within its table.
  const std::vector<std::string> expected = {"band_counts.board",  "band_counts.band",       "band_counts.entries",
                                             "entries.board",      "entries.player_id",      "entries.score",
                                             "entries.top_tile",   "entries.game_id",        "entries.previous_score",
                                             "games.id",           "games.player_id",        "games.day",
                                             "games.score",        "games.top_tile",         "games.moves",
                                             "games.counted",      "games.record",           "games.submitted_at",
                                             "players.id",         "players.name",           "players.secret_hash",
                                             "players.created_at", "schema_version.version", "score_counts.board",
                                             "score_counts.score", "score_counts.entries"};
  EXPECT_EQ(columns, expected);
  EXPECT_EQ(server::Schema::VersionOf(*m_Database), server::Schema::LatestVersion());

  // A second server on the same database finds the tables made and the data there.
  const std::string player = Player(1);
  Add(player, kDay, 100);
  const auto again = m_TestDatabase->Open();
  // Migrate runs here on a schema that is already at the latest version, so it must report that
  // version and leave the game stored above in place.
  EXPECT_EQ(server::Schema::Migrate(*again), server::Schema::LatestVersion());
  server::ScoreStore store(*again);
  EXPECT_EQ(store.Top(LeaderboardKey::Daily(kDay), 10).size(), 1u);
}

TEST_P(ScoreStoreTest, ADatabaseOfANewerServerIsLeftAlone) {
  constexpr SqlStatement kNewer = {"t_newer", "UPDATE schema_version SET version = 99"};
  // Query serves for its side effect here; the update gives no rows.
  Query(kNewer);
  const auto again = m_TestDatabase->Open();
  // The refusal comes from the ScoreStore constructor. It is caught by hand, as the message is
  // checked too.
  try {
    server::ScoreStore store(*again);
    FAIL() << "a newer schema was taken";
  } catch (const server::SqlError& error) {
    // The 1 is this server's schema version written out, so this text has to follow when the
    // latest version goes up.
    EXPECT_NE(std::string(error.what()).find("version 99, newer than this server's 1"), std::string::npos)
        << error.what();
  }
}

TEST_P(ScoreStoreTest, ThePlayersFirstGameOfADayCountsAndLaterOnesArePractice) {
  const std::string ann = Player(1);
  const std::string bob = Player(2);
  const auto first = Add(ann, kDay, 500);
  EXPECT_TRUE(first.counted);
  EXPECT_EQ(first.rank, 1);
  // A better game later the same day is practice: its rank is where it would stand.
  const auto practice = Add(ann, kDay, 900);
  EXPECT_FALSE(practice.counted);
  EXPECT_EQ(practice.rank, 1);
  EXPECT_TRUE(Add(bob, kDay, 700).counted);
  // The day's board holds 700 and 500 at this point, as the practice 900 is not on it. A 600 would
  // stand between them, at rank 2.
  EXPECT_EQ(Add(ann, kDay, 600).rank, 2);
  // The next day is a new first game.
  EXPECT_TRUE(Add(ann, CalendarDay{2025, 5, 21}, 50).counted);

  const std::vector<LeaderboardEntry> expected = {{1, "player 2", 700, 5 + 700 % 7}, {2, "player 1", 500, 5 + 500 % 7}};
  EXPECT_EQ(m_Store->Top(LeaderboardKey::Daily(kDay), 10), expected);
  ExpectCountsAgree();
}

TEST_P(ScoreStoreTest, TheSameRecordSentAgainIsStoredOnce) {
  const std::string ann = Player(1);
  const VerifiedGame game = Game(kDay, 400, "the record");
  const auto first = m_Store->AddGame(ann, game, 1);
  const auto again = m_Store->AddGame(ann, game, 2);
  EXPECT_TRUE(first.counted);
  EXPECT_FALSE(first.repeated);
  EXPECT_TRUE(again.counted);
  EXPECT_TRUE(again.repeated);
  EXPECT_EQ(again.rank, first.rank);
  // A practice game sent again stays practice.
  const VerifiedGame later = Game(kDay, 450, "a later record");
  EXPECT_FALSE(m_Store->AddGame(ann, later, 3).counted);
  const auto laterAgain = m_Store->AddGame(ann, later, 4);
  EXPECT_FALSE(laterAgain.counted);
  EXPECT_TRUE(laterAgain.repeated);
  constexpr SqlStatement kGames = {"t_games", "SELECT COUNT(*) FROM games"};
  // Four calls with two different records leave two rows.
  EXPECT_EQ(Query(kGames).front().Int(0), 2);
}

TEST_P(ScoreStoreTest, TiesGoToTheEarlierGame) {
  const std::string a = Player(1);
  const std::string b = Player(2);
  const std::string c = Player(3);
  // Player 2 sends first and player 1 second, so ordering ties by id or name would give the
  // opposite of ordering them by arrival.
  EXPECT_EQ(Add(b, kDay, 300).rank, 1);
  EXPECT_EQ(Add(a, kDay, 300).rank, 2);
  EXPECT_EQ(Add(c, kDay, 301).rank, 1);
  const auto top = m_Store->Top(LeaderboardKey::Daily(kDay), 10);
  ASSERT_EQ(top.size(), 3u);
  EXPECT_EQ(top[1].name, "player 2");
  EXPECT_EQ(top[2].name, "player 1");
}

TEST_P(ScoreStoreTest, WeeksAndAllTimeKeepEachPlayersBestCountedGame) {
  const std::string ann = Player(1);
  const std::string bob = Player(2);
  const CalendarDay monday{2025, 5, 19};
  const CalendarDay sunday{2025, 5, 25};
  const CalendarDay nextMonday{2025, 5, 26};
  // The games arrive out of day order: the 900 of the following week is stored before Tuesday's
  // 5000. Bob's later 100 must not push out his 350.
  Add(ann, monday, 200);
  Add(ann, sunday, 350);
  Add(ann, nextMonday, 900);
  Add(ann, kDay, 5000);
  Add(bob, monday, 350);
  Add(bob, sunday, 100);

  // Week 21 runs from Monday the 19th to Sunday the 25th. Ann's games in it are 200, 350 and 5000,
  // so 5000 stands; her 900 belongs to week 22.
  const auto week = m_Store->Top(LeaderboardKey::Weekly({2025, 21}), 10);
  ASSERT_EQ(week.size(), 2u);
  EXPECT_EQ(week[0].name, "player 1");
  EXPECT_EQ(week[0].score, 5000);
  EXPECT_EQ(week[1].score, 350);
  const auto nextWeek = m_Store->Top(LeaderboardKey::Weekly({2025, 22}), 10);
  ASSERT_EQ(nextWeek.size(), 1u);
  EXPECT_EQ(nextWeek[0].score, 900);
  const auto ever = m_Store->Top(LeaderboardKey::AllTime(), 10);
  ASSERT_EQ(ever.size(), 2u);
  EXPECT_EQ(ever[0].score, 5000);
  EXPECT_EQ(ever[1].score, 350);
  // A practice game never reaches the week or all time.
  Add(bob, monday, 99999);
  EXPECT_EQ(m_Store->Top(LeaderboardKey::AllTime(), 1)[0].score, 5000);
  ExpectCountsAgree();
}

TEST_P(ScoreStoreTest, RanksAgreeWithTheBoardSortedByHand) {
  // Scores over many bands, with ties inside and across games; for each counted game its
  // rank must be its place among the day's games sorted by score, then arrival.
  engine::RandomStream random(7);
  struct Game {
    std::int64_t score;
    int order;
    std::string name;
  };
  std::vector<Game> sorted;
  // Both counts must stay above 100, since the test later asks for a full hundred top entries.
  const int players = GetParam() == TestDatabase::Kind::Sqlite ? 400 : 150;
  for (int n = 0; n < players; ++n) {
    const std::string player = Player(n);
    // The multiples of 256 take few different values, so ties come up often. The fixed seed gives
    // the same scores on each run.
    const std::int64_t score = random.Below(4) == 0 ? 256 * random.Below(6) : random.Below(3000);
    const auto stored = Add(player, kDay, score);
    sorted.push_back({score, n, "player " + std::to_string(n)});
    // The new game is added at the end, behind earlier ones with the same score, and a stable sort
    // keeps it there. With std::sort ties could change places and the expected rank would be
    // wrong.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Game& a, const Game& b) { return a.score > b.score; });
    const auto place = std::find_if(sorted.begin(), sorted.end(), [&](const Game& g) { return g.order == n; });
    ASSERT_EQ(stored.rank, place - sorted.begin() + 1) << "game " << n << " score " << score;
  }
  const auto top = m_Store->Top(LeaderboardKey::Daily(kDay), 100);
  ASSERT_EQ(top.size(), 100u);
  for (std::size_t i = 0; i < top.size(); ++i) {
    EXPECT_EQ(top[i].rank, static_cast<std::int64_t>(i) + 1);
    EXPECT_EQ(top[i].name, sorted[i].name);
  }
  // The window around players at the top, in the middle and at the bottom.
  for (const int at : {0, 1, players / 2, players - 2, players - 1}) {
    char id[40];
    // The order field is the number the player was made with, so the id can be built again from
    // it.
    std::snprintf(id, sizeof id, "%032x", sorted[static_cast<std::size_t>(at)].order);
    const auto window = m_Store->Around(LeaderboardKey::Daily(kDay), id, 7);
    ASSERT_TRUE(window);
    ASSERT_EQ(window->size(), 7u) << at;
    // A window of 7 has 3 places on each side, unless an end of the board shifts it. With 400
    // players, index 0 gives -2, raised to 1; index 200 gives 198; index 399 gives 397, lowered to
    // 394, so that ranks 394 to 400 fill the window.
    const std::int64_t first = std::clamp<std::int64_t>(at + 1 - 3, 1, players - 6);
    for (std::size_t i = 0; i < window->size(); ++i) {
      EXPECT_EQ((*window)[i].rank, first + static_cast<std::int64_t>(i)) << at;
      EXPECT_EQ((*window)[i].name, sorted[static_cast<std::size_t>(first - 1) + i].name) << at;
    }
  }
  ExpectCountsAgree();
}

TEST_P(ScoreStoreTest, AroundAPlayerWithoutAnEntryIsNothing) {
  const std::string ann = Player(1);
  const std::string bob = Player(2);
  Add(ann, kDay, 10);
  // Bob is registered but has no game, and Ann has one on another day only. Both give nothing
  // instead of an empty list.
  EXPECT_FALSE(m_Store->Around(LeaderboardKey::Daily(kDay), bob, 5));
  EXPECT_FALSE(m_Store->Around(LeaderboardKey::Daily({2025, 5, 21}), ann, 5));
  const auto alone = m_Store->Around(LeaderboardKey::Daily(kDay), ann, 5);
  ASSERT_TRUE(alone);
  EXPECT_EQ(*alone, (std::vector<LeaderboardEntry>{{1, "player 1", 10, 5 + 10 % 7}}));
}

TEST_P(ScoreStoreTest, GamesSentAtOnceFromManyThreadsCountOnceAPlayerAndKeepTheCounts) {
  // Each player sends several games of one day at the same moment; exactly one of them
  // counts, whoever wins, and every count matches the entries after.
  constexpr int kPlayers = 12;
  constexpr int kThreads = 8;
  std::vector<std::string> players;
  for (int n = 0; n < kPlayers; ++n) players.push_back(Player(n));
  std::atomic<int> counted{0};
  std::atomic<int> failed{0};
  std::atomic<int> next{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // The thread number is captured by value, because the loop changes it while the threads run.
    // The rest is shared by reference and outlives them, as they are joined below.
    threads.emplace_back([&, t] {
      for (int n = 0; n < kPlayers; ++n) {
        // The shared counter gives each of the 96 games a record of its own, and its remainder by
        // 3 spreads them over three days.
        const int record = next++;
        const CalendarDay day = CalendarDay::FromDaysSinceEpoch(kDay.DaysSinceEpoch() + record % 3).value();
        try {
          const auto stored =
              m_Store->AddGame(players[static_cast<std::size_t>(n)],
                               Game(day, 100 + (t * 37 + n * 11) % 900, "r" + std::to_string(record)), record);
          if (stored.counted) ++counted;
        } catch (const server::SqlError& error) {
          // An exception that left the thread's function would end the whole process, so it is
          // turned into a test failure here.
          ++failed;
          ADD_FAILURE() << error.what();
        }
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(failed.load(), 0);
  // A counted game also reaches the week and all-time boards; the pattern keeps to daily boards,
  // where it makes exactly one entry.
  constexpr SqlStatement kDaily = {"t_daily", "SELECT COUNT(*) FROM entries WHERE board LIKE 'd:%'"};
  EXPECT_EQ(counted.load(), Query(kDaily).front().Int(0));
  // Each of the 12 players can count once on each of three days, so at most 36 games count. Each
  // player has a first game on some day, so at least 12 do.
  EXPECT_LE(counted.load(), kPlayers * 3);
  EXPECT_GE(counted.load(), kPlayers);
  ExpectCountsAgree();
}

TEST_P(ScoreStoreTest, ARenameReachesOnlyAPlayerThatExists) {
  const std::string known = Player(1);
  const CalendarDay day{2025, 5, 20};
  Add(known, day, 40);
  EXPECT_TRUE(m_Store->RenamePlayer(known, "Zoe"));
  EXPECT_FALSE(m_Store->RenamePlayer(std::string(32, 'f'), "Nobody"));
  const std::vector<LeaderboardEntry> top = m_Store->Top(LeaderboardKey::Daily(day), 10);
  ASSERT_EQ(top.size(), 1u);
  // The game was stored before the rename, so the board has to show the player's present name and
  // not the one at the time of the game.
  EXPECT_EQ(top[0].name, "Zoe");
}

INSTANTIATE_TEST_SUITE_P(Sqlite, ScoreStoreTest, ::testing::Values(TestDatabase::Kind::Sqlite), server_test::KindName);
INSTANTIATE_TEST_SUITE_P(PostgreSql, ScoreStoreTest, ::testing::Values(TestDatabase::Kind::Postgres),
                         server_test::KindName);

}  // namespace
