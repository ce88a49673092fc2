/*
 * Checks how ScoreModule merges the device's score with the leaderboard's, for boards where the
 * highest score wins and boards where the lowest does. Each table row empties both sides, seeds
 * them, calls the module and reads both back to see what was kept or sent. Zero means no score,
 * which matters most for low scores, where it would otherwise beat every real one. The default
 * preference store is shared by the whole process, so the fixture opens its own file and closes it
 * afterwards.
 */
#include "services/ScoreModule.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/PreferenceStore.h"
#include "persistence/GeneralJsonModule.h"
#include "persistence/PrefsModule.h"
#include "services/LeaderBoardMock.h"

namespace {

using services::LeaderBoardMock;
using services::ScoreModule;

const std::string kBoard = "best";
const std::string kBoard2 = "best2";

class ScoreModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // One file per test process: CTest runs tests of this program side by side.
    const auto file =
        std::filesystem::path(::testing::TempDir()) / ("score_module_" + std::to_string(::getpid()) + ".sqlite");
    // Has to come before Fresh, which empties whatever store is the default at that moment.
    engine::PreferenceStore::OpenDefault(file);
    Fresh();
  }
  // Later tests get the data folder's own store again, not this test's file.
  void TearDown() override { engine::PreferenceStore::CloseDefault(); }

  // Nothing stored on either side, no answer seen.
  void Fresh() {
    engine::PreferenceStore::Default().DeleteAll();
    // Assigned in place: m_Score was built on this very object and must see the scores submitted
    // to it later.
    m_LeaderBoard = LeaderBoardMock{};
    m_Calls.clear();
  }

  // The device's score and the leaderboard's (0: none on that side).
  void Given(std::int32_t local, std::int32_t server, const std::string& board = kBoard) {
    // A zero is not written at all, so the row tests a missing key and not a stored 0.
    if (local != 0) m_Data.SetInt(board, local);
    if (server != 0) m_LeaderBoard.SubmitPlayerScore(board, server, nullptr);
  }
  std::int32_t Local(const std::string& board = kBoard) const { return m_Data.GetInt(board, 0); }
  std::int32_t Server(const std::string& board = kBoard) { return m_LeaderBoard.GetPlayerScore(board, 0); }
  std::function<void(bool)> Record() {
    // The callback holds the fixture's address, so it may only be called while the test is alive.
    return [this](bool ok) { m_Calls.push_back(ok); };
  }

  // Members are built in declaration order, and each of these is passed to a later one: m_Json to
  // m_Data, then m_Data and m_LeaderBoard to m_Score. Keep that order.
  persistence::GeneralJsonModule m_Json;
  persistence::PrefsModule m_Data{m_Json};
  LeaderBoardMock m_LeaderBoard;
  ScoreModule m_Score{m_Data, m_LeaderBoard};
  std::vector<bool> m_Calls;
};

// isServer is true only where the leaderboard's score is strictly better; a tie such as 150 and
// 150 counts as the device's.
struct BestCase {
  std::int32_t local, server;
  std::int32_t best;
  bool isServer;
};

TEST_F(ScoreModuleTest, BestHighScoreTakesTheHigherAndKeepsTheServers) {
  const BestCase cases[] = {
      {120, 150, 150, true}, {150, 120, 150, false}, {150, 150, 150, false}, {0, 0, 0, false}, {0, 30, 30, true},
  };
  for (const auto& c : cases) {
    Fresh();
    SCOPED_TRACE("local " + std::to_string(c.local) + " server " + std::to_string(c.server));
    Given(c.local, c.server);
    // Starts as the opposite of the expected value, so a call that never writes the flag fails.
    bool isServer = !c.isServer;
    EXPECT_EQ(m_Score.GetBestHighScore(kBoard, isServer), c.best);
    EXPECT_EQ(isServer, c.isServer);
    // The winner is also stored on the device: 120 here and 150 on the leaderboard leave 150 here.
    EXPECT_EQ(Local(), c.best);
    EXPECT_EQ(m_Score.GetBestHighScore(kBoard), c.best);
  }
}

TEST_F(ScoreModuleTest, BestLowScoreTakesTheLowerRealScore) {
  // A zero on the leaderboard is no low score: 40 against 0 keeps 40.
  const BestCase cases[] = {
      {0, 0, 0, false},
      {40, 35, 35, true},
      {40, 0, 40, false},
      {35, 40, 35, false},
      {35, 35, 35, false},
      // A device with no score yet takes the player's best from the leaderboard.
      {0, 35, 35, true},
  };
  for (const auto& c : cases) {
    Fresh();
    SCOPED_TRACE("local " + std::to_string(c.local) + " server " + std::to_string(c.server));
    Given(c.local, c.server);
    bool isServer = !c.isServer;
    EXPECT_EQ(m_Score.GetBestLowScore(kBoard, isServer), c.best);
    EXPECT_EQ(isServer, c.isServer);
    EXPECT_EQ(Local(), c.best);
    EXPECT_EQ(m_Score.GetBestLowScore(kBoard), c.best);
  }
}

// keptAfter is the device's score after the call. It can change even when isNew is false, because
// the leaderboard's better score is taken over first.
struct NewBestCase {
  std::int32_t local, server, score;
  bool isNew;
  std::int32_t keptAfter;
};

TEST_F(ScoreModuleTest, NewBestHighScoreIsKeptOnlyWhenHigher) {
  // In the fourth row 20 beats the device's 10 but not the leaderboard's 30, so it is not new and
  // the device ends with 30.
  const NewBestCase cases[] = {
      {0, 0, 10, true, 10}, {10, 0, 10, false, 10}, {10, 0, 11, true, 11}, {10, 30, 20, false, 30}, {0, 0, 0, false, 0},
  };
  for (const auto& c : cases) {
    Fresh();
    SCOPED_TRACE("local " + std::to_string(c.local) + " server " + std::to_string(c.server) + " score " +
                 std::to_string(c.score));
    Given(c.local, c.server);
    EXPECT_EQ(m_Score.SetNewBestHighScore(c.score, kBoard), c.isNew);
    EXPECT_EQ(Local(), c.keptAfter);
  }
}

TEST_F(ScoreModuleTest, NewBestLowScoreIsKeptOnlyWhenLowerAndReal) {
  // 0 and -5 are refused even on an empty board, and an equal 30 is not new. In the last row 30
  // loses to the leaderboard's 20, which the device then keeps.
  const NewBestCase cases[] = {
      {0, 0, 0, false, 0},    {25, 0, 0, false, 25}, {0, 0, -5, false, 0},   {0, 0, 30, true, 30},
      {20, 0, 30, false, 20}, {40, 0, 30, true, 30}, {30, 0, 30, false, 30}, {0, 20, 30, false, 20},
  };
  for (const auto& c : cases) {
    Fresh();
    SCOPED_TRACE("local " + std::to_string(c.local) + " server " + std::to_string(c.server) + " score " +
                 std::to_string(c.score));
    Given(c.local, c.server);
    EXPECT_EQ(m_Score.SetNewBestLowScore(c.score, kBoard), c.isNew);
    EXPECT_EQ(Local(), c.keptAfter);
  }
}

// sent is both the return value and the single answer the callback gets.
struct SubmitCase {
  std::int32_t local, server;
  bool sent;
};

TEST_F(ScoreModuleTest, SubmitsAHighScoreOnlyWhenBetterThanTheServers) {
  const SubmitCase cases[] = {
      {150, 120, true},
      {150, 150, false},
      {120, 150, false},
      {0, 0, false},
  };
  for (const auto& c : cases) {
    Fresh();
    SCOPED_TRACE("local " + std::to_string(c.local) + " server " + std::to_string(c.server));
    Given(c.local, c.server);
    EXPECT_EQ(m_Score.SubmitBestHighScore(kBoard, Record()), c.sent);
    // The callback hears false when nothing is sent, so a caller waiting for it is not left
    // hanging.
    EXPECT_EQ(m_Calls, std::vector<bool>{c.sent});
    EXPECT_EQ(Server(), c.sent ? c.local : c.server);
    EXPECT_FALSE(m_Score.SubmitBestHighScore(kBoard, nullptr)) << "a sent score is no longer better";
  }
}

TEST_F(ScoreModuleTest, SubmitsALowScoreOnlyWhenARealScoreBeatsTheServers) {
  // 40 against no leaderboard score is sent; a device without a score sends nothing, although 0 is
  // below 30.
  const SubmitCase cases[] = {
      {40, 0, true}, {30, 40, true}, {40, 30, false}, {30, 30, false}, {0, 30, false}, {0, 0, false},
  };
  for (const auto& c : cases) {
    Fresh();
    SCOPED_TRACE("local " + std::to_string(c.local) + " server " + std::to_string(c.server));
    Given(c.local, c.server);
    EXPECT_EQ(m_Score.SubmitBestLowScore(kBoard, Record()), c.sent);
    EXPECT_EQ(m_Calls, std::vector<bool>{c.sent});
    EXPECT_EQ(Server(), c.sent ? c.local : c.server);
  }
}

TEST_F(ScoreModuleTest, SubmitsBothBoardsWhenEitherIsBetter) {
  // In the first two rows one board is better and the other tied, which is enough to send both.
  struct {
    std::int32_t local1, server1, local2, server2;
    bool sent;
  } const cases[] = {
      {50, 40, 10, 10, true},
      {10, 10, 50, 40, true},
      {40, 40, 10, 20, false},
  };
  for (const auto& c : cases) {
    Fresh();
    Given(c.local1, c.server1, kBoard);
    Given(c.local2, c.server2, kBoard2);
    EXPECT_EQ(m_Score.SubmitBestHighScore2(kBoard, kBoard2, Record()), c.sent);
    EXPECT_EQ(m_Calls, std::vector<bool>{c.sent}) << "one answer for the two boards";
    // The tied board is sent too: in the second row kBoard stays at 10 while kBoard2 goes from 40
    // to 50.
    EXPECT_EQ(Server(kBoard), c.sent ? c.local1 : c.server1);
    EXPECT_EQ(Server(kBoard2), c.sent ? c.local2 : c.server2);
  }
}

}  // namespace
