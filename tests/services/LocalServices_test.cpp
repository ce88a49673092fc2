/*
 * Pins down how the local mocks for ads, reward videos, leaderboard and login answer. Their
 * callbacks run before the call returns, so each test reads its counters on the next line without
 * playing frames. The leaderboard mock keeps scores inside its own instance and leaves the views
 * it is given undrawn.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "services/AdsMock.h"
#include "services/AdsRewardMock.h"
#include "services/LeaderBoardMock.h"
#include "services/LoginMock.h"

namespace {

using services::Score2;

// A view that remembers whether it was asked to draw anything.
class RecordingView : public services::ILeaderBoardView, public services::ILeaderBoardView2 {
 public:
  void Show(const std::string&, const std::map<std::string, std::int32_t>&,
            const std::map<std::string, std::string>&) override {
    ++calls;
  }
  void ShowRank(const std::string&, const std::string&, std::int32_t, std::int32_t) override { ++calls; }
  void Show(const std::string&, const std::string&, const std::map<std::string, Score2>&,
            const std::map<std::string, std::string>&) override {
    ++calls;
  }
  void ShowRank2(const std::string&, const std::string&, const std::string&, std::int32_t, std::int32_t,
                 std::int32_t) override {
    ++calls;
  }
  // One counter for all four overrides, so a single zero check covers both view interfaces.
  int calls = 0;
};

TEST(AdsMockTest, FullAdsAreReadyAndCloseAtOnce) {
  services::AdsMock ads;
  ads.Init({});
  ads.LoadAndShowBannerBot();
  ads.ShowBanner(true);
  ads.HideBanner();
  EXPECT_TRUE(ads.IsFullAdsLoaded());
  int closed = 0, loaded = 0;
  ads.ShowFullAds([&] { ++closed; });
  ads.LoadFullAds([&] { ++loaded; });
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(loaded, 1);
  // Both calls must accept a null callback; getting past them is the check.
  ads.ShowFullAds(nullptr);
  ads.LoadFullAds(nullptr);
  ads.ShutDown();
  EXPECT_TRUE(ads.IsFullAdsLoaded());
}

TEST(AdsRewardMockTest, EveryVideoIsWatchedToTheEnd) {
  services::AdsRewardMock reward;
  reward.Init();
  EXPECT_TRUE(reward.IsAdsAvailable());
  int rewarded = 0, notRewarded = 0;
  reward.ShowAds([&] { ++rewarded; }, [&] { ++notRewarded; });
  // A missing reward callback does not count as a failed video, so notRewarded stays 0.
  reward.ShowAds(nullptr, [&] { ++notRewarded; });
  EXPECT_EQ(rewarded, 1);
  EXPECT_EQ(notRewarded, 0);
}

TEST(LeaderBoardMockTest, KeepsTheLastSubmittedScorePerBoard) {
  services::LeaderBoardMock board;
  std::vector<bool> answers;
  const auto record = [&](bool ok) { answers.push_back(ok); };
  board.ConnectService(record);
  // The second argument comes back for a board without a score, here 7; once 90 is stored the same
  // call returns 90.
  EXPECT_EQ(board.GetPlayerScore("a", 7), 7);
  board.SubmitPlayerScore("a", 120, record);
  board.SubmitPlayerScore("a", 90, record);
  EXPECT_EQ(board.GetPlayerScore("a", 7), 90) << "a submission replaces, better or not";
  // One call fills two boards but answers once, so the four answers are connect, 120, 90 and this
  // pair.
  board.SubmitPlayerScore("b", 3, "c", 4, record);
  EXPECT_EQ(board.GetPlayerScore("b", 0), 3);
  EXPECT_EQ(board.GetPlayerScore("c", 0), 4);
  EXPECT_EQ(answers, (std::vector<bool>{true, true, true, true}));
  board.SubmitPlayerScore("d", 1, nullptr);
  EXPECT_EQ(board.GetPlayerScore("d", 0), 1);

  RecordingView view;
  board.ShowLeaderBoard();
  board.ShowLeaderBoard("a", static_cast<services::ILeaderBoardView&>(view));
  board.ShowLeaderBoard("a", "b", static_cast<services::ILeaderBoardView2&>(view));
  EXPECT_EQ(view.calls, 0);
}

TEST(LeaderBoardMockTest, ForgetsScoresWithTheInstance) {
  {
    // The inner scope destroys this board before the next is made; a score that survived would
    // have to live in shared state.
    services::LeaderBoardMock board;
    board.SubmitPlayerScore("a", 5, nullptr);
  }
  services::LeaderBoardMock board;
  EXPECT_EQ(board.GetPlayerScore("a", 0), 0);
}

TEST(LoginMockTest, IsLoggedInAsTester) {
  services::LoginMock login;
  std::vector<bool> answers;
  const auto record = [&](bool ok) { answers.push_back(ok); };
  login.Login("Anyone", record, false);
  login.IsHaveServerName(record);
  login.SubmitName("Someone", record);
  // The middle false is the answer of IsHaveServerName. The names passed in change nothing: the
  // user stays Tester.
  EXPECT_EQ(answers, (std::vector<bool>{true, false, true}));
  EXPECT_TRUE(login.IsLoggedIn());
  EXPECT_EQ(login.GetUserName(), "Tester");
  EXPECT_EQ(login.GetUserId(), "Tester");
}

}  // namespace
