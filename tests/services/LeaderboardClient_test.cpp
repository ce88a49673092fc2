#include "services/LeaderboardClient.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "board/CalendarDay.h"
#include "board/LeaderboardEntry.h"
#include "engine/core/Debug.h"
#include "engine/io/PreferenceStore.h"
#include "engine/net/WebRequests.h"
#include "persistence/GeneralJsonModule.h"
#include "persistence/SecurePrefsModule.h"
#include "server/DailyGames.h"
#include "support/LocalHttpServer.h"
#include "support/ServerProcess.h"
#include "support/TempFolder.h"

namespace board {

// A board line in a failure message as the server sends it.
void PrintTo(const LeaderboardEntry& entry, std::ostream* out) {
  *out << "{" << entry.rank << ", \"" << entry.name << "\", " << entry.score << ", " << entry.topTile << "}";
}

}  // namespace board

namespace {

using services::DailyStanding;
using services::LeaderboardClient;
using testsupport::LocalHttpServer;
using testsupport::ServerProcess;
using testsupport::TempFolder;

board::CalendarDay ServerToday() { return *board::CalendarDay::OfUnixTime(std::time(nullptr)); }

// The game's side against the real server, over an encrypted store in a file of the
// test's own: each client made here is a start of the game on that store.
class LeaderboardClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_StoreFile = m_Folder / "prefs.sqlite";
    engine::PreferenceStore::OpenDefault(m_StoreFile);
    engine::PreferenceStore::Default().DeleteAll();
    engine::Debug::ClearHistory();
  }
  void TearDown() override {
    m_Client.reset();
    engine::PreferenceStore::CloseDefault();
  }

  LeaderboardClient& StartGame(const std::string& host) {
    m_Client.reset();
    m_Client = std::make_unique<LeaderboardClient>(host, m_Store, m_Options);
    return *m_Client;
  }

  // Frames of the game until done holds or the limit passes; the client's clock moves
  // with the real one, plus `skip` seconds a frame, so that waits for a retry pass fast.
  template <class Done>
  bool PlayUntil(Done done, std::chrono::milliseconds limit = std::chrono::seconds(10), double skip = 0.0) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
      engine::WebRequests::Poll();
      m_Client->Update(m_Now);
      if (done()) return true;
      m_Now += 0.002 + skip;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
  }

  std::vector<board::LeaderboardEntry> Board(LeaderboardClient& client) {
    client.RequestDailyBoard(ServerToday().Text());
    EXPECT_TRUE(PlayUntil([&] { return client.standing().status != DailyStanding::Status::Loading; }));
    EXPECT_EQ(client.standing().status, DailyStanding::Status::Ready);
    return client.standing().top;
  }

  // The names on the day's board, top first.
  std::vector<std::string> NamesOnBoard(LeaderboardClient& client) {
    std::vector<std::string> names;
    for (const board::LeaderboardEntry& entry : Board(client)) names.push_back(entry.name);
    return names;
  }

  static std::size_t LogLines(const std::string& part) {
    const auto& lines = engine::Debug::History();
    return static_cast<std::size_t>(std::count_if(
        lines.begin(), lines.end(), [&](const std::string& line) { return line.find(part) != std::string::npos; }));
  }

  TempFolder m_Folder{"numrise-leaderboard"};
  std::filesystem::path m_StoreFile;
  persistence::GeneralJsonModule m_Json;
  persistence::SecurePrefsModule m_Store{m_Json};
  engine::WebRequest::Options m_Options{std::chrono::milliseconds(1000), std::chrono::milliseconds(2000), 1 << 16};
  std::unique_ptr<LeaderboardClient> m_Client;
  double m_Now = 0.0;
};

TEST_F(LeaderboardClientTest, ACountedDailyGameIsSentOnceAndShowsOnTheDaysBoard) {
  ServerProcess server(m_Folder / "server.sqlite");
  ASSERT_TRUE(server.Start());
  LeaderboardClient& game = StartGame(server.Host());
  const std::string drawn = game.player().name;
  EXPECT_TRUE(drawn.size() == 11 && drawn.starts_with("Player ")) << drawn;
  EXPECT_FALSE(game.player().registered());

  game.SubmitRecord(server_test::PlayDailyText(ServerToday(), 7));
  EXPECT_EQ(game.pendingCount(), 1u);
  ASSERT_TRUE(PlayUntil([&] { return game.pendingCount() == 0 && !game.busy(); }));
  EXPECT_TRUE(game.player().registered());
  EXPECT_EQ(game.player().id.size(), 32u);

  const auto top = Board(game);
  ASSERT_EQ(top.size(), 1u);
  EXPECT_EQ(top[0].name, drawn);
  EXPECT_EQ(top[0].rank, 1);
  ASSERT_TRUE(game.standing().own.has_value());
  EXPECT_EQ(game.standing().own->score, top[0].score);

  // The token is kept, but never as plain text on the disk.
  ASSERT_TRUE(engine::PreferenceStore::Default().Flush());
  std::ifstream file(m_StoreFile, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes.find(game.player().token.substr(33)), std::string::npos);

  // The next start is the same player, with nothing left to send.
  const std::string id = game.player().id;
  LeaderboardClient& again = StartGame(server.Host());
  EXPECT_EQ(again.player().id, id);
  EXPECT_EQ(again.player().name, drawn);
  EXPECT_EQ(again.pendingCount(), 0u);

  // A rename reaches the board the player is on.
  ASSERT_TRUE(again.Rename("  <i>Ann</i> ", nullptr));
  ASSERT_TRUE(PlayUntil([&] { return again.player().nameSent && !again.busy(); }));
  EXPECT_EQ(NamesOnBoard(again), std::vector<std::string>{"<i>Ann</i>"});
}

TEST_F(LeaderboardClientTest, APlayerWhoNamesThemselvesFirstIsRegisteredUnderThatName) {
  ServerProcess server(m_Folder / "server.sqlite");
  ASSERT_TRUE(server.Start());
  LeaderboardClient& game = StartGame(server.Host());
  ASSERT_TRUE(game.Rename("Zoë", nullptr));
  ASSERT_TRUE(PlayUntil([&] { return game.player().registered() && !game.busy(); }));
  EXPECT_EQ(game.player().name, "Zoë");
  EXPECT_TRUE(game.player().nameSent);
  game.SubmitRecord(server_test::PlayDailyText(ServerToday(), 8));
  ASSERT_TRUE(PlayUntil([&] { return game.pendingCount() == 0 && !game.busy(); }));
  EXPECT_EQ(NamesOnBoard(game), std::vector<std::string>{"Zoë"});
}

TEST_F(LeaderboardClientTest, AGamePlayedOfflineWaitsInTheStoreAcrossARestartAndGoesOnce) {
  ServerProcess server(m_Folder / "server.sqlite");
  ASSERT_TRUE(server.Start());
  const std::uint16_t port = server.port();
  server.Stop();

  LeaderboardClient& offline = StartGame(server.Host());
  offline.SubmitRecord(server_test::PlayDailyText(ServerToday(), 3));
  // Tries while it is away: each one fails and waits longer.
  PlayUntil([] { return false; }, std::chrono::milliseconds(600), 1.0);
  EXPECT_EQ(offline.pendingCount(), 1u);
  EXPECT_FALSE(offline.player().registered());
  EXPECT_EQ(LogLines("waits for the server"), 1u);

  // A kill: the queue is what the store holds.
  LeaderboardClient& restarted = StartGame(server.Host());
  EXPECT_EQ(restarted.pendingCount(), 1u);
  ASSERT_TRUE(server.Start(port));
  ASSERT_TRUE(
      PlayUntil([&] { return restarted.pendingCount() == 0 && !restarted.busy(); }, std::chrono::seconds(10), 1.0));
  EXPECT_EQ(Board(restarted).size(), 1u);

  LeaderboardClient& later = StartGame(server.Host());
  EXPECT_EQ(later.pendingCount(), 0u);
  PlayUntil([] { return false; }, std::chrono::milliseconds(200));
  EXPECT_EQ(Board(later).size(), 1u);
}

TEST_F(LeaderboardClientTest, ARecordTheServerRefusesIsDroppedWithOneLogLine) {
  ServerProcess server(m_Folder / "server.sqlite");
  ASSERT_TRUE(server.Start());
  LeaderboardClient& game = StartGame(server.Host());
  game.SubmitRecord("1.not-a-record");
  game.SubmitRecord(server_test::PlayDailyText(ServerToday(), 4));
  ASSERT_TRUE(PlayUntil([&] { return game.pendingCount() == 0 && !game.busy(); }));
  EXPECT_EQ(LogLines("refused a daily game (422)"), 1u);
  EXPECT_EQ(Board(game).size(), 1u);
  // Gone from the store too.
  EXPECT_EQ(StartGame(server.Host()).pendingCount(), 0u);
}

// A frame never waits for the server. The request's own time-out is far off, so a frame
// that waited would wait until the server let go (at the latest when it stops itself, ten
// seconds on); instead frame after frame runs while the server holds the request, and the
// answer is taken once it comes.
TEST_F(LeaderboardClientTest, FramesRunOnWhileTheServerHoldsTheRequest) {
  LocalHttpServer slow(std::chrono::seconds(10));
  LocalHttpServer::Answer held =
      LocalHttpServer::Ok(R"({"entries": [{"rank": 1, "name": "Ann", "score": 9, "topTile": 3}]})");
  held.held = true;
  slow.Route("/v1/leaderboards/daily/" + ServerToday().Text() + "?limit=10", held);
  m_Options.totalTimeout = std::chrono::minutes(5);
  LeaderboardClient& game = StartGame(slow.Host());
  game.RequestDailyBoard(ServerToday().Text());
  ASSERT_TRUE(PlayUntil([&] { return !slow.RequestedPaths().empty(); }));
  int frames = 0;
  PlayUntil([&] { return ++frames == 50 || game.standing().status != DailyStanding::Status::Loading; });
  EXPECT_EQ(frames, 50);
  EXPECT_EQ(game.standing().status, DailyStanding::Status::Loading);
  EXPECT_TRUE(game.busy());

  slow.Release();
  ASSERT_TRUE(PlayUntil([&] { return game.standing().status != DailyStanding::Status::Loading; }));
  EXPECT_EQ(game.standing().status, DailyStanding::Status::Ready);
  EXPECT_EQ(game.standing().top, (std::vector<board::LeaderboardEntry>{{1, "Ann", 9, 3}}));
}

// A server that takes the requests and never answers: each ends as a time-out once its
// deadline passes, and the game is not left waiting; the day's game stays to be sent.
TEST_F(LeaderboardClientTest, AServerThatNeverAnswersEndsInTimeOuts) {
  LocalHttpServer silent;
  LocalHttpServer::Answer never = LocalHttpServer::Ok("{}");
  never.held = true;
  silent.Route("/v1/players", never);
  silent.Route("/v1/leaderboards/daily/" + ServerToday().Text() + "?limit=10", never);
  m_Options.totalTimeout = std::chrono::milliseconds(500);
  LeaderboardClient& game = StartGame(silent.Host());
  game.SubmitRecord(server_test::PlayDailyText(ServerToday(), 5));
  game.RequestDailyBoard(ServerToday().Text());
  EXPECT_EQ(game.standing().status, DailyStanding::Status::Loading);
  ASSERT_TRUE(PlayUntil([&] { return game.standing().status == DailyStanding::Status::Offline && !game.busy(); }));
  EXPECT_EQ(LogLines("the day's board could not be read: Operation timed out"), 1u);
  EXPECT_EQ(LogLines("waits for the server: Operation timed out"), 1u);
  EXPECT_EQ(game.pendingCount(), 1u);
  EXPECT_FALSE(game.player().registered());
}

// The server counts in 64 bits: a line beyond the game's own 32-bit numbers is shown as
// it was sent, not wrapped round.
TEST_F(LeaderboardClientTest, TheDaysBoardKeepsNumbersBeyondTheGamesOwnRange) {
  LocalHttpServer server;
  server.Route("/v1/leaderboards/daily/" + ServerToday().Text() + "?limit=10",
               LocalHttpServer::Ok(R"({"entries": [{"rank": 1, "name": "Ann", "score": 3000000000, "topTile": 12},
                                                   {"rank": 4294967297, "name": "Bo", "score": 2, "topTile": 1}]})"));
  LeaderboardClient& game = StartGame(server.Host());
  EXPECT_EQ(Board(game), (std::vector<board::LeaderboardEntry>{{1, "Ann", 3000000000, 12}, {4294967297, "Bo", 2, 1}}));
}

// An address that is no leaderboard server (a typing mistake in services.json) refuses
// every registration: the game asks again after a wait that grows, not every frame, and
// says so once.
TEST_F(LeaderboardClientTest, AnAddressThatRefusesEveryRegistrationIsAskedAgainOnlyAfterAWait) {
  LocalHttpServer other;
  LeaderboardClient& game = StartGame(other.Host());
  game.SubmitRecord(server_test::PlayDailyText(ServerToday(), 5));
  // Ten seconds of the game's clock, each frame a tenth of a second.
  PlayUntil([&] { return m_Now > 10.0; }, std::chrono::seconds(10), 0.1);
  const auto asked = other.RequestedPaths();
  EXPECT_GE(asked.size(), 2u);
  // 2 s, then 4 s: three tries at most in ten seconds.
  EXPECT_LE(asked.size(), 3u);
  EXPECT_EQ(game.pendingCount(), 1u);
  EXPECT_EQ(LogLines("did not register"), 1u);
}

TEST(LeaderboardClientName, KeepsToTheServersRules) {
  struct Case {
    std::string typed;
    std::optional<std::string> kept;
  };
  const std::vector<Case> cases = {
      {"Ann", "Ann"},
      {"  Ann \t", "Ann"},
      {"<b>Zoë</b>", "<b>Zoë</b>"},
      {"数字の王様", "数字の王様"},
      {"abcdefghijklmnopqrst", "abcdefghijklmnopqrst"},
      {"abcdefghijklmnopqrstu", std::nullopt},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"a\x07"
       "b",
       std::nullopt},
      {"a\xE2\x80\xAE"
       "b",
       std::nullopt},
      {"\xEE\x80\x80", std::nullopt},
      {"bad \xC3", std::nullopt},
      {"\xC0\xAF", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(LeaderboardClient::CleanName(c.typed), c.kept) << c.typed;
  for (int i = 0; i < 20; ++i) EXPECT_TRUE(LeaderboardClient::CleanName(LeaderboardClient::DrawName()));
}

}  // namespace
