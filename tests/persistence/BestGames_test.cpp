/*
 * Checks the list of best games in memory, where adding ranks and limits it, and in the encrypted
 * store, where it has to survive a reopening. Values are written through the list itself or, for
 * forged input, straight through SecurityPrefs with valid encryption. Loading must then either
 * give back a ranked list of at most ten games or, if one entry can't be accepted, no games.
 */
#include "persistence/BestGames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "persistence/GeneralJsonModule.h"
#include "persistence/SecurePrefsModule.h"
#include "persistence/SecurityPrefs.h"
#include "persistence/StoreFixture.h"

namespace {

using persistence::BestGame;
using persistence::BestGames;
using persistence::SecurityPrefs;

// Goes through Add in the given order, so the result is ranked and limited like a list built up by
// play.
BestGames ListOf(const std::vector<BestGame>& games) {
  BestGames list;
  for (const BestGame& game : games) list.Add(game);
  return list;
}

// Reduces the list to its scores, in list order, so that a ranking can be compared in one line.
std::vector<std::int32_t> Scores(const BestGames& list) {
  std::vector<std::int32_t> scores;
  for (const BestGame& game : list.games()) scores.push_back(game.score);
  return scores;
}

// The ranking goes by score, then by bestNumber, then by the order of adding. Each case adds games
// in one order and compares the whole resulting list.
TEST(BestGames, AddKeepsTheBestTenBestFirst) {
  struct Case {
    const char* name;
    std::vector<BestGame> added;
    std::vector<BestGame> expected;
  };
  const BestGame a{300, 8, "2026-12-01"};
  // This game and the next two share the score of 120. The second and third of them also share the
  // number 7, so just their dates tell them apart in the comparison.
  const BestGame b{120, 6, "2026-12-02"};
  const BestGame c{120, 7, "2026-12-03"};
  const BestGame d{120, 7, "2026-12-04"};
  // A score of 0 is a finished game as well and has to be listed, not mistaken for an empty entry.
  const BestGame zero{0, 3, "2026-12-05"};
  const std::vector<Case> cases = {
      {"one game", {b}, {b}},
      {"a better score goes first", {b, a}, {a, b}},
      {"equal scores: the higher number first", {b, c}, {c, b}},
      {"equal in both: the earlier game keeps its place", {c, d}, {c, d}},
      {"a game of no points still counts", {zero, b}, {b, zero}},
  };
  for (const Case& c : cases) EXPECT_EQ(ListOf(c.added).games(), c.expected) << c.name;
}

// With ten games in the list, Add reports whether a game got in. One that does pushes out the
// last.
TEST(BestGames, TheEleventhGameOnlyEntersByBeatingTheTenth) {
  BestGames list;
  // Added from worst to best, so each new game goes to the front; the ten scores end up as 100
  // down to 10.
  for (std::int32_t score = 10; score <= 100; score += 10) EXPECT_TRUE(list.Add({score, 5, "2026-12-24"})) << score;
  ASSERT_EQ(list.games().size(), BestGames::kLimit);
  // The score decides first: a bestNumber of 9 does not help a game of 5 points past one of 10.
  EXPECT_FALSE(list.Add({5, 9, "2026-12-24"}));
  // Equal to the tenth is not better: the earlier game keeps the place.
  EXPECT_FALSE(list.Add({10, 5, "2026-12-25"}));
  EXPECT_EQ(list.games().back().date, "2026-12-24");
  // 55 goes between 60 and 50, and the 10 falls off the end, which keeps the size at ten.
  EXPECT_TRUE(list.Add({55, 5, "2026-12-25"}));
  EXPECT_EQ(Scores(list), (std::vector<std::int32_t>{100, 90, 80, 70, 60, 55, 50, 40, 30, 20}));
}

class BestGamesStoreTest : public testsupport::StoreFixture {
 protected:
  // Declared before m_Secure, which is built from it: members are constructed in the order of
  // their declaration.
  persistence::GeneralJsonModule m_Json;
  persistence::SecurePrefsModule m_Secure{m_Json};
};

// Saves, reopens the store and loads, so the games have to come from what was written. The raw
// store is then searched for anything readable.
TEST_F(BestGamesStoreTest, TheListSurvivesARestartEncrypted) {
  const BestGames saved = ListOf({{420, 9, "2026-12-20"}, {64, 5, "2026-12-21"}});
  ASSERT_TRUE(saved.Save(m_Secure));
  Reopen();
  EXPECT_EQ(BestGames::Load(m_Secure).games(), saved.games());
  // Neither the key name nor the numbers are kept in plain.
  EXPECT_FALSE(Store().HasKey("SaveBestGames"));
  // The entry is found under the name that StoredName derives from the key, not under the key
  // itself.
  const std::string stored = Store().GetString(SecurityPrefs::StoredName("SaveBestGames"), "");
  ASSERT_FALSE(stored.empty());
  EXPECT_EQ(stored.find("420"), std::string::npos);
  // Decrypted, the value is plain JSON with the fields in a fixed order and the best game first.
  EXPECT_EQ(SecurityPrefs::GetSecurityValue("SaveBestGames"),
            R"([{"score":420,"bestNumber":9,"date":"2026-12-20"},{"score":64,"bestNumber":5,"date":"2026-12-21"}])");
}

// Covers two kinds of bad input: stored text that was altered, and text that decrypts well but
// holds values no game produces. Both must give an empty list rather than a partial one.
TEST_F(BestGamesStoreTest, ATamperedOrForgedListReadsAsNoGames) {
  ASSERT_TRUE(ListOf({{420, 9, "2026-12-20"}}).Save(m_Secure));
  const std::string name = SecurityPrefs::StoredName("SaveBestGames");
  std::string stored = Store().GetString(name, "");
  // Replaces one character, choosing B if it is already A, so the text is certain to differ from
  // what was saved.
  stored[4] = stored[4] == 'A' ? 'B' : 'A';
  Store().SetString(name, stored);
  EXPECT_TRUE(BestGames::Load(m_Secure).games().empty());

  // Well encrypted, but not games any play can make.
  for (const char* forged :
       {R"([{"score":-5,"bestNumber":9,"date":"2026-12-20"}])", R"([{"score":5,"bestNumber":-1,"date":"2026-12-20"}])",
        R"([{"score":5,"bestNumber":9,"date":"yesterday"}])", R"([{"score":5,"bestNumber":9}])",
        R"([{"score":5.5,"bestNumber":9,"date":"2026-12-20"}])", R"({"score":5,"bestNumber":9,"date":"2026-12-20"})",
        R"("a list")"}) {
    // Encrypts the text properly, so a refusal can come just from its content: a negative count, a
    // date that isn't one, a missing date, a fraction, or something other than an array of games.
    SecurityPrefs::SetSecurityValue("SaveBestGames", forged);
    EXPECT_TRUE(BestGames::Load(m_Secure).games().empty()) << forged;
  }
}

// The record is optional. A game without one is stored without the field, which is also how a list
// from before records looks, so both kinds have to be readable side by side.
TEST_F(BestGamesStoreTest, EachGameKeepsItsRecordAndAListStoredWithoutRecordsStillReads) {
  const BestGame recorded{420, 9, "2026-12-20", "1.s3.n5.k40.u5.b30.Nxy0"};
  // An empty optional, to be told apart from a record that is an empty text.
  const BestGame older{64, 5, "2026-12-21", std::nullopt};
  ASSERT_TRUE(ListOf({recorded, older}).Save(m_Secure));
  Reopen();
  EXPECT_EQ(BestGames::Load(m_Secure).games(), (std::vector<BestGame>{recorded, older}));
  // The second game has no record member at all, not a null; a null is refused further down.
  EXPECT_EQ(SecurityPrefs::GetSecurityValue("SaveBestGames"),
            R"([{"score":420,"bestNumber":9,"date":"2026-12-20","record":"1.s3.n5.k40.u5.b30.Nxy0"},)"
            R"({"score":64,"bestNumber":5,"date":"2026-12-21"}])");

  // Well encrypted, but no record a game can keep: the list reads as no games, as any
  // other forged member makes it.
  const std::string tooLong = "1.s3.n5.k40.u5.b30." + std::string(BestGame::kMaxRecordLength, 'A');
  // The entries are raw JSON, so texts bring their own quotes while 7 and null stand bare. The
  // long one is valid at its start but passes the limit by the 19 characters of its prefix.
  for (const std::string& record :
       {std::string("7"), std::string("\"hello\""), std::string("\"2.s3.n5.k0.u5.b30.\""),
        std::string("\"1.s3.n5.k0.u5.b30.N_\""), std::string("null"), "\"" + tooLong + "\""}) {
    SecurityPrefs::SetSecurityValue("SaveBestGames",
                                    R"([{"score":5,"bestNumber":9,"date":"2026-12-20","record":)" + record + "}]");
    EXPECT_TRUE(BestGames::Load(m_Secure).games().empty()) << record;
  }
}

// Stores twelve games from worst to best, which the list itself would not write. Loading has to
// rank and cut them: scores 12 to 3 remain, and 2 and 1 are dropped.
TEST_F(BestGamesStoreTest, AStoredListTooLongOrOutOfOrderReadsAsItsBestTen) {
  std::string text = "[";
  // Builds the array by hand, with a comma before each entry but the first.
  for (int score = 1; score <= 12; ++score)
    text += std::string(score > 1 ? "," : "") + R"({"score":)" + std::to_string(score) +
            R"(,"bestNumber":4,"date":"2026-12-24"})";
  SecurityPrefs::SetSecurityValue("SaveBestGames", text + "]");
  EXPECT_EQ(Scores(BestGames::Load(m_Secure)), (std::vector<std::int32_t>{12, 11, 10, 9, 8, 7, 6, 5, 4, 3}));
}

}  // namespace
