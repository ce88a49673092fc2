#include "persistence/PlayerStats.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/time/Clock.h"
#include "persistence/GeneralJsonModule.h"
#include "persistence/SecurePrefsModule.h"
#include "persistence/SecurityPrefs.h"
#include "persistence/StoreFixture.h"
#include "ui/StatsController.h"

namespace {

using persistence::PlayerStats;
using persistence::SecurityPrefs;

TEST(PlayerStats, EveryGameCountsAndTheAverageIsOfTheLastThirty) {
  PlayerStats stats;
  EXPECT_EQ(stats.Average(), 0);
  // 31 games: the first (a score of 1000) falls out of the recent scores.
  stats.AddGame(1000, 9);
  for (std::int32_t i = 1; i <= 30; ++i) stats.AddGame(i, i % 2 == 0 ? 5 : 6);
  EXPECT_EQ(stats.games, 31);
  EXPECT_EQ(stats.bestScore, 1000);
  ASSERT_EQ(stats.recentScores.size(), PlayerStats::kRecent);
  EXPECT_EQ(stats.recentScores.front(), 1);
  EXPECT_EQ(stats.recentScores.back(), 30);
  // (1 + ... + 30) / 30 = 15.5, rounded down.
  EXPECT_EQ(stats.Average(), 15);
  EXPECT_EQ(stats.topTiles, (std::map<std::int32_t, std::int32_t>{{5, 15}, {6, 15}, {9, 1}}));
}

TEST(PlayerStats, TheDayAfterCrossesMonthsYearsAndLeapDays) {
  struct Case {
    const char* day;
    const char* after;
  };
  for (const Case& c :
       {Case{"2026-12-25", "2026-12-26"}, Case{"2026-12-31", "2027-01-01"}, Case{"2026-04-30", "2026-05-01"},
        Case{"2028-02-28", "2028-02-29"}, Case{"2027-02-28", "2027-03-01"}, Case{"2100-02-28", "2100-03-01"},
        Case{"2026-03-28", "2026-03-29"}, Case{"2026-10-25", "2026-10-26"}})
    EXPECT_EQ(PlayerStats::DayAfter(c.day), c.after) << c.day;
}

// The streak over a faked calendar: the game's clock is set to each day in turn, and a
// daily game is finished (or not) on it.
TEST(PlayerStats, TheStreakCountsDaysInARowAndEndsOnAMissedDay) {
  struct Day {
    int year, month, day;
    int dailyGames;  // finished daily games that day
    std::int32_t streak;
    std::int32_t bestStreak;
  };
  const std::vector<Day> calendar = {
      {2026, 12, 29, 1, 1, 1},
      // A second game the same day is practice: no change.
      {2026, 12, 30, 2, 2, 2},
      {2026, 12, 31, 1, 3, 3},
      // Across the year.
      {2027, 1, 1, 1, 4, 4},
      // A day without a game keeps the streak while it lasts (it can still be kept)...
      {2027, 1, 2, 0, 4, 4},
      // ...and a missed day ends it: the day after, it stands at 0, the best stays.
      {2027, 1, 3, 0, 0, 4},
      {2027, 1, 4, 1, 1, 4},
      {2027, 1, 5, 1, 2, 4},
  };
  PlayerStats stats;
  for (const Day& d : calendar) {
    engine::Clock::SetForTests(engine::Clock::FromLocal(d.year, d.month, d.day, 23, 30, 0));
    const std::string today = ui::StatsController::Today();
    SCOPED_TRACE(today);
    for (int game = 0; game < d.dailyGames; ++game) EXPECT_EQ(stats.CountDaily(today), game == 0);
    EXPECT_EQ(stats.HasCounted(today), d.dailyGames > 0);
    EXPECT_EQ(stats.StreakOn(today), d.streak);
    EXPECT_EQ(stats.bestStreak, d.bestStreak);
  }
  engine::Clock::ClearForTests();
}

class PlayerStatsStoreTest : public testsupport::StoreFixture {
 protected:
  persistence::GeneralJsonModule m_Json;
  persistence::SecurePrefsModule m_Secure{m_Json};
};

TEST_F(PlayerStatsStoreTest, TheStatsSurviveARestartEncryptedAndAnOlderSaveReadsAsNoGames) {
  // A store from before the stats were kept.
  EXPECT_EQ(PlayerStats::Load(m_Secure), PlayerStats{});
  PlayerStats saved;
  saved.AddGame(4321, 10);
  saved.AddGame(77, 6);
  saved.CountDaily("2026-12-24");
  ASSERT_TRUE(saved.Save(m_Secure));
  Reopen();
  EXPECT_EQ(PlayerStats::Load(m_Secure), saved);
  EXPECT_FALSE(Store().HasKey("SaveStats"));
  const std::string stored = Store().GetString(SecurityPrefs::StoredName("SaveStats"), "");
  ASSERT_FALSE(stored.empty());
  EXPECT_EQ(stored.find("4321"), std::string::npos);
}

TEST_F(PlayerStatsStoreTest, ForgedStatsReadAsNoGames) {
  const std::string good =
      R"({"games":2,"bestScore":9,"recentScores":[9,3],"topTiles":{"5":2},"streak":1,"bestStreak":1,)"
      R"("lastDailyDay":"2026-12-24"})";
  SecurityPrefs::SetSecurityValue("SaveStats", good);
  ASSERT_EQ(PlayerStats::Load(m_Secure).games, 2);
  std::string thirtyOne = "[";
  for (int i = 0; i < 31; ++i) thirtyOne += i ? ",1" : "1";
  thirtyOne += "]";
  struct Case {
    const char* what;
    std::string from, to;
  };
  const std::vector<Case> cases = {
      {"games below zero", R"("games":2)", R"("games":-2)"},
      {"a fraction", R"("bestScore":9)", R"("bestScore":9.5)"},
      {"a score below zero", "[9,3]", "[9,-3]"},
      {"too many scores", "[9,3]", thirtyOne},
      {"a tile of no number", R"({"5":2})", R"({"five":2})"},
      {"a tile above 999", R"({"5":2})", R"({"1000":2})"},
      {"a tile below 1", R"({"5":2})", R"({"0":2})"},
      {"a count below zero", R"({"5":2})", R"({"5":-2})"},
      {"a streak below zero", R"("streak":1)", R"("streak":-1)"},
      {"a day of another form", "2026-12-24", "24.12.2026"},
      {"a missing member", R"("bestStreak":1,)", ""},
  };
  for (const Case& c : cases) {
    std::string forged = good;
    forged.replace(forged.find(c.from), c.from.size(), c.to);
    SecurityPrefs::SetSecurityValue("SaveStats", forged);
    EXPECT_EQ(PlayerStats::Load(m_Secure), PlayerStats{}) << c.what;
  }
}

}  // namespace
