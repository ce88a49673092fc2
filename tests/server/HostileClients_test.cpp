// What the server meets from clients that cheat, break or attack: records that were
// tampered with, claims beside the record, bodies far over the cap, clients that never
// finish a request, names with markup and control characters, SQL in every field, and
// one address making players by the hundred.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "ApiFixture.h"
#include "DailyGames.h"
#include "board/RulesGame.h"

namespace {

using board::CalendarDay;
using engine::Json;
using server_test::ApiFixture;
using server_test::HttpClient;
using server_test::HttpReply;
using server_test::PlayDaily;
using server_test::TestDatabase;
using Clock = std::chrono::steady_clock;

// The day that the fixture's clock stands at, so the server takes it for today as well.
const CalendarDay kToday{2025, 5, 20};

// Counts in days since the epoch, so months need no care: DayAfter(-30) is 2025-04-20.
CalendarDay DayAfter(int days) { return CalendarDay::FromDaysSinceEpoch(kToday.DaysSinceEpoch() + days).value(); }

class HostileClientsTest : public ApiFixture {
 protected:
  // How long until the server closes a connection that stops sending here.
  static std::chrono::milliseconds TimeToClose(int socket) {
    const auto start = Clock::now();
    // Gives nothing if the connection is still open after 10 s, so a server that never closes
    // fails the test instead of hanging it. The socket stays the caller's to close.
    const std::optional<std::string> rest = HttpClient::ReadToClose(socket, std::chrono::seconds(10));
    EXPECT_TRUE(rest) << "the server kept the connection open for 10 s";
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
  }
};

TEST_P(HostileClientsTest, ARecordWithOneTapChangedIsRefusedOrScoredAsTheGameItIs) {
  const auto ann = AddPlayer("Ann");
  const board::GameRecord honest = PlayDaily(kToday, 8);
  for (const std::size_t at : {std::size_t{0}, honest.actions.size() / 2, honest.actions.size() - 1}) {
    board::GameRecord changed = honest;
    // Always another column, and still within 0 to 4: column 4 becomes (4 + 2) % 5 = 1.
    changed.actions[at].col = (changed.actions[at].col + 2) % 5;
    const HttpReply reply = SendRecord(ann.token, changed.Text());
    // The same replay rules, run here, decide what to expect. A changed tap may break the game or
    // leave it unended, which must give 422, or may lead to another complete game, which is
    // accepted with that game's score and not the honest one's.
    const auto replayed = board::RulesGame::Replay(changed);
    const auto* game = std::get_if<board::RulesGame>(&replayed);
    if (!game || game->state() != board::GameState::NONE) {
      EXPECT_EQ(reply.status, 422) << "action " << at << ": " << reply.body;
      continue;
    }
    ASSERT_EQ(reply.status, 201) << reply.body;
    EXPECT_EQ(reply.Json()["score"], game->score());
  }
}

TEST_P(HostileClientsTest, AnotherDaysRecordAndAFutureDayAreRefused) {
  const auto ann = AddPlayer("Ann");
  // -2 and 2 are the nearest days outside the window; the accepted ones below, -1 and 1, are its
  // edges.
  for (const int days : {-2, -30, 2, 365}) {
    const HttpReply reply = SendRecord(ann.token, PlayDaily(DayAfter(days), 1).Text());
    EXPECT_EQ(reply.status, 422) << days;
    EXPECT_NE(reply.Json()["error"].get<std::string>().find("not the daily board of a day open for scores"),
              std::string::npos);
  }
  // Yesterday and tomorrow are someone's today somewhere.
  EXPECT_EQ(SendRecord(ann.token, PlayDaily(DayAfter(1), 1).Text()).status, 201);
  EXPECT_EQ(SendRecord(ann.token, PlayDaily(DayAfter(-1), 1).Text()).status, 201);
  // The refused record for this day must have left nothing behind on its board.
  EXPECT_EQ(client().Get("/v1/leaderboards/daily/" + DayAfter(2).Text()).Json()["entries"], Json::array());
}

TEST_P(HostileClientsTest, WhatIsClaimedBesideTheRecordIsIgnored) {
  const auto ann = AddPlayer("Ann");
  const board::GameRecord game = PlayDaily(kToday, 10);
  // The expected numbers come from replaying the record here; std::get throws if the record does
  // not replay.
  const auto end = std::get<board::RulesGame>(board::RulesGame::Replay(game));
  // The claims differ from the truth on purpose. The day claimed, 2025-05-21, is itself open for
  // scores, so only the answer's 2025-05-20 shows that it was taken from the record.
  const Json body = {{"record", game.Text()}, {"score", 999999}, {"topTile", 99}, {"moves", 5000},
                     {"day", "2025-05-21"},   {"counted", true}, {"rank", 1},     {"player", "someone else"}};
  const HttpReply reply = client().Post("/v1/scores", body, ann.token);
  ASSERT_EQ(reply.status, 201) << reply.body;
  const Json answer = reply.Json();
  EXPECT_EQ(answer["score"], end.score());
  EXPECT_EQ(answer["topTile"], end.topTile());
  EXPECT_EQ(answer["moves"], end.moves());
  EXPECT_EQ(answer["day"], "2025-05-20");
  EXPECT_EQ(client().Get("/v1/leaderboards/alltime").Json()["entries"][0]["score"], end.score());
}

TEST_P(HostileClientsTest, BodiesOverTheCapAreAnswered413AndTheServerGoesOn) {
  const auto ann = AddPlayer("Ann");
  const std::string megabyte(1 << 20, 'a');
  // Ten megabytes announced: refused as the header arrives, while the client still sends.
  {
    const int socket = client().Connect();
    ASSERT_GE(socket, 0);
    // Sent over a raw socket, so that the length is announced before the body: 10485760 is 10
    // times the 1048576 bytes of the block sent below.
    HttpClient::SendAll(socket, "POST /v1/scores HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " + ann.token +
                                    "\r\nContent-Length: 10485760\r\n\r\n{\"record\":\"");
    for (int i = 0; i < 10; ++i) {
      if (!HttpClient::SendAll(socket, megabyte)) break;  // the server may stop reading
    }
    // Reads up to the close, so the answer must come and the connection must end, although the
    // JSON text was never completed.
    const auto answer = HttpClient::ReadToClose(socket, std::chrono::seconds(10));
    close(socket);
    ASSERT_TRUE(answer);
    const HttpReply reply = HttpClient::Parse(*answer);
    EXPECT_EQ(reply.status, 413);
    EXPECT_EQ(reply.Json(), (Json{{"error", "the request's body is larger than 65536 bytes"}}));
  }
  // Ten megabytes in chunks, with no length said up front.
  {
    const int socket = client().Connect();
    ASSERT_GE(socket, 0);
    HttpClient::SendAll(socket, "POST /v1/players HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n");
    char size[32];
    // Chunk sizes are written in hexadecimal: 1048576 becomes 100000.
    std::snprintf(size, sizeof size, "%zx\r\n", megabyte.size());
    for (int i = 0; i < 10; ++i) {
      // The closing chunk of size zero is never sent, so the server has to refuse by counting what
      // has arrived, not by waiting for the end.
      if (!HttpClient::SendAll(socket, size + megabyte + "\r\n")) break;
    }
    const auto answer = HttpClient::ReadToClose(socket, std::chrono::seconds(10));
    close(socket);
    ASSERT_TRUE(answer);
    EXPECT_EQ(HttpClient::Parse(*answer).status, 413);
  }
  // A body just under the cap is read and judged on what it says.
  const std::string nearly(64 * 1024 - 20, 'a');
  // The text has 65536 - 20 = 65516 characters, and {"record":""} around it adds 13, which makes
  // 65529. The 422 shows that the body was read and its record judged.
  EXPECT_EQ(SendRecord(ann.token, nearly).status, 422);
  EXPECT_EQ(client().Get("/v1/health").status, 200);
}

TEST_P(HostileClientsTest, ClientsThatNeverFinishAreClosedAndHoldNoWorker) {
  // More stalled connections than the server has threads, each stalled somewhere else.
  const std::vector<std::string> stalls = {
      "",
      "GET /v1/hea",
      "GET /v1/health HTTP/1.1\r\nHost: x\r\n",
      "POST /v1/players HTTP/1.1\r\nHost: x\r\nContent-Length: 100\r\n\r\n{\"name\":",
      "POST /v1/players HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n10\r\nabc",
      "POST /v1/players HTTP/1.1\r\nHost: x\r\nExpect: 100-continue\r\nContent-Length: 10\r\n\r\n",
  };
  std::vector<int> sockets;
  // Two copies of six stalls make 12 open connections against the server's 4 threads.
  for (int copy = 0; copy < 2; ++copy) {
    for (const std::string& stall : stalls) {
      const int socket = client().Connect();
      ASSERT_GE(socket, 0);
      // The stalls stop before the first byte, inside the request line, inside the headers, and
      // inside a body. The chunked one announces 10, which is 16 in hexadecimal, and sends three
      // bytes.
      HttpClient::SendAll(socket, stall);
      sockets.push_back(socket);
    }
  }
  ASSERT_GT(sockets.size(), static_cast<std::size_t>(kThreads));
  // Meanwhile everyone else is served at once.
  const auto start = Clock::now();
  EXPECT_EQ(client().Get("/v1/health").status, 200);
  EXPECT_EQ(AddPlayer("Meanwhile").id.size(), 32u);
  // Shorter than the request time-out of 1000 ms: had these requests waited for a stalled
  // connection to be dropped, they would take longer than this.
  EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(800));
  // And each stalled one is closed after the request time-out.
  for (const int socket : sockets) {
    // The sockets were opened together, so their deadlines run side by side and the later ones are
    // often closed by the time they are looked at. The extra 1500 ms allows for a slow machine.
    EXPECT_LT(TimeToClose(socket), kRequestTimeout + std::chrono::milliseconds(1500));
    close(socket);
  }
}

TEST_P(HostileClientsTest, AClientSendingAByteNowAndThenIsClosedAtTheDeadlineAllTheSame) {
  // The body alone would take 4000 times 100 ms, or 400 s. Only a deadline for the whole request,
  // not restarted by each byte, can end this in time.
  const std::string request =
      "POST /v1/players HTTP/1.1\r\nHost: x\r\nContent-Length: 4000\r\n\r\n" + std::string(4000, ' ');
  const int socket = client().Connect();
  ASSERT_GE(socket, 0);
  const auto start = Clock::now();
  bool closed = false;
  // A byte every 100 ms is well inside any per-read time-out, and would take minutes.
  for (const char byte : request) {
    if (!HttpClient::SendAll(socket, std::string(1, byte))) break;
    pollfd ready{socket, POLLIN, 0};
    // Serves as the pause between two bytes and as the watch for the server's close, which makes
    // the socket readable.
    if (poll(&ready, 1, 100) > 0) {
      char buffer[256];
      // Zero means the server closed and a negative result that the connection failed. Bytes
      // received are an answer, and the loop goes on until the close.
      if (recv(socket, buffer, sizeof buffer, 0) <= 0) {
        closed = true;
        break;
      }
    }
    // Stops a failing run after 8 s, well before the 400 s that the whole body would take.
    if (Clock::now() - start > std::chrono::seconds(8)) break;
  }
  close(socket);
  EXPECT_TRUE(closed);
  EXPECT_LT(Clock::now() - start, kRequestTimeout + std::chrono::milliseconds(1500));
}

TEST_P(HostileClientsTest, AKeepAliveConnectionServesRequestsInTurnThenClosesWhenIdle) {
  const int socket = client().Connect();
  ASSERT_GE(socket, 0);
  const std::string get = "GET /v1/health HTTP/1.1\r\nHost: x\r\n\r\n";
  // Both requests go out in one write, so the second already waits at the server while the first
  // is answered; it must not be lost.
  HttpClient::SendAll(socket, get + get);
  // Both answers arrive; then the silent connection is closed at the time-out.
  const auto start = Clock::now();
  // Returns only at the close, so it collects both answers and waits out the idle time as well.
  const auto answers = HttpClient::ReadToClose(socket, std::chrono::seconds(10));
  close(socket);
  ASSERT_TRUE(answers);
  std::size_t count = 0;
  // Counts status lines. Starting again at the next character finds the second answer after the
  // first.
  for (std::size_t at = answers->find("HTTP/1.1 200"); at != std::string::npos;
       at = answers->find("HTTP/1.1 200", at + 1))
    ++count;
  EXPECT_EQ(count, 2u);
  EXPECT_LT(Clock::now() - start, kRequestTimeout + std::chrono::milliseconds(1500));
}

TEST_P(HostileClientsTest, WhatIsNotHttpIsAnswered400AndAHugeHeader431) {
  // Besides plain junk there are a header line without a colon and a negative length. The explicit
  // length of 11 keeps the zero byte in its string, where a C string would have ended.
  for (const std::string& junk :
       {std::string("HELLO\r\n\r\n"), std::string("GET /v1/health HTTP/1.1\r\nHost x\r\n\r\n"),
        std::string("\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03", 11),
        std::string("POST /v1/players HTTP/1.1\r\nContent-Length: -5\r\n\r\n")}) {
    const int socket = client().Connect();
    HttpClient::SendAll(socket, junk);
    const auto answer = HttpClient::ReadToClose(socket, std::chrono::seconds(5));
    close(socket);
    ASSERT_TRUE(answer);
    EXPECT_EQ(HttpClient::Parse(*answer).status, 400) << junk;
  }
  // This request is well formed and only its header is too big, hence 431 and not 400.
  const HttpReply huge = client().Send("GET", "/v1/health", "", {{"X-Padding", std::string(20000, 'x')}});
  EXPECT_EQ(huge.status, 431);
}

TEST_P(HostileClientsTest, NamesAreKeptAsTextAndControlCharactersRefused) {
  const std::vector<std::string> names = {"<b>Ann</b>", "<img src=x>", "\"}],\"x\":{\"",
                                          "\\u0000",    "&amp;&lt;",   "Zoë 🙂"};
  auto settings = Settings();
  // Six names and eight refused requests come from one address, more than the ten new players that
  // ManyPlayersFromOneAddressAreHeldBack shows to be the limit. The higher limit keeps a 429 from
  // hiding the answers checked here.
  settings.newPlayersPerAddress = {100, 1};
  Start(settings);
  for (std::size_t i = 0; i < names.size(); ++i) {
    const auto player = AddPlayer(names[i]);
    const board::GameRecord game = PlayDaily(kToday, 20 + i);
    ASSERT_EQ(SendRecord(player.token, game.Text()).status, 201);
  }
  const HttpReply board = client().Get("/v1/leaderboards/daily/2025-05-20?limit=100");
  ASSERT_EQ(board.status, 200) << board.body;
  std::vector<std::string> shown;
  const Json json = board.Json();
  for (const Json& entry : json["entries"]) shown.push_back(entry["name"].get<std::string>());
  // The board lists entries in its own order, so both lists are sorted and only the set of names
  // is compared.
  std::sort(shown.begin(), shown.end());
  std::vector<std::string> expected = names;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(shown, expected);
  // The markup arrives as JSON text, escaped where JSON needs it and nowhere else.
  EXPECT_NE(board.body.find("\"<b>Ann</b>\""), std::string::npos);
  // Without the C++ escapes, the body must hold the name with a backslash before each of its
  // quotes. Unescaped, those quotes would end the string and add members to the answer.
  EXPECT_NE(board.body.find("\"\\\"}],\\\"x\\\":{\\\"\""), std::string::npos);

  // The control character before B is written in octal because a hexadecimal escape would take the
  // B as a further digit. The last string is given its length of 3 so that the zero byte inside it
  // is kept.
  for (const std::string& bad :
       {std::string("A\001B"), std::string("A\x1b[2J"), std::string("Ann\u202e"), std::string("A\nB"),
        std::string("   "), std::string(21, 'x'), std::string("A\0B", 3)}) {
    const HttpReply reply = client().Post("/v1/players", {{"name", bad}});
    EXPECT_EQ(reply.status, 400) << bad;
  }
  // Invalid UTF-8 inside the JSON text itself.
  EXPECT_EQ(client().Send("POST", "/v1/players", "{\"name\":\"A\xc0\xaf\"}").status, 400);
}

TEST_P(HostileClientsTest, SqlInEveryFieldIsOnlyText) {
  const std::string sql = "'); DROP TABLE x;--";
  const auto player = AddPlayer(sql);
  ASSERT_EQ(SendRecord(player.token, PlayDaily(kToday, 2).Text()).status, 201);
  const std::string injections[] = {"' OR '1'='1", "1; DROP TABLE entries",
                                    "x' UNION SELECT secret_hash FROM players--", "%27%20OR%201%3D1--"};
  // Each text is tried in every place the API reads: as record, as whole token, as secret, in the
  // query and in the path. The expected status shows where it is turned away.
  for (const std::string& text : injections) {
    EXPECT_EQ(SendRecord(player.token, text).status, 422) << text;
    EXPECT_EQ(client().Post("/v1/scores", {{"record", PlayDaily(kToday, 2).Text()}}, text).status, 401) << text;
    // The real id gets past the lookup of the player, so here it is the comparison of the secret
    // that meets the text.
    EXPECT_EQ(client().Post("/v1/scores", {{"record", PlayDaily(kToday, 2).Text()}}, player.id + "." + text).status,
              401)
        << text;
    EXPECT_EQ(client().Get("/v1/leaderboards/alltime?around=" + text).status, 400) << text;
    EXPECT_EQ(client().Get("/v1/leaderboards/alltime?limit=" + text).status, 400) << text;
    EXPECT_EQ(client().Get("/v1/leaderboards/daily/" + text).status, 400) << text;
    EXPECT_EQ(client().Get("/v1/leaderboards/weekly/" + text).status, 400) << text;
    EXPECT_EQ(client().Get("/v1/daily/" + text).status, 400) << text;
  }
  // A member with an unknown name is ignored, whatever the name holds.
  EXPECT_EQ(client().Post("/v1/players", {{"name", "x"}, {"'; DROP TABLE players;--", "y"}}).status, 201);
  // Everything is still there, the name as it was typed.
  const Json entries = client().Get("/v1/leaderboards/alltime").Json()["entries"];
  // One entry, because only the first player has sent a valid score; the player made just above
  // has none.
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0]["name"], sql);
  EXPECT_EQ(client().Get("/v1/health").status, 200);
}

TEST_P(HostileClientsTest, ManyPlayersFromOneAddressAreHeldBack) {
  // Ten new players an hour from one address; the eleventh waits, and says how long.
  for (int i = 0; i < 10; ++i) AddPlayer("Player " + std::to_string(i));
  const HttpReply held = client().Post("/v1/players", {{"name", "one more"}});
  EXPECT_EQ(held.status, 429);
  // Ten an hour is one every 3600 / 10 = 360 seconds.
  EXPECT_EQ(held.Header("retry-after"), "360");
  EXPECT_NE(held.Json()["error"].get<std::string>().find("new players from this address"), std::string::npos);

  // Behind a proxy on this machine, each forwarded client has a share of its own; the
  // forwarded address is believed only with --trust-proxy.
  EXPECT_EQ(client().Send("POST", "/v1/players", "{\"name\":\"x\"}", {{"X-Forwarded-For", "203.0.113.7"}}).status, 429);
  auto settings = Settings();
  settings.trustProxy = true;
  Start(settings);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(client().Send("POST", "/v1/players", "{\"name\":\"x\"}", {{"X-Forwarded-For", "203.0.113.7"}}).status,
              201);
  }
  EXPECT_EQ(client().Send("POST", "/v1/players", "{\"name\":\"x\"}", {{"X-Forwarded-For", "203.0.113.7"}}).status, 429);
  // Another forwarded address still has its full share, although the connection comes from the
  // same machine.
  EXPECT_EQ(client().Send("POST", "/v1/players", "{\"name\":\"x\"}", {{"X-Forwarded-For", "203.0.113.8"}}).status, 201);
}

TEST_P(HostileClientsTest, OnePlayerSendingScoresWithoutPauseIsHeldBack) {
  const auto ann = AddPlayer("Ann");
  const auto bob = AddPlayer("Bob");
  int accepted = 0;
  HttpReply last;
  for (int i = 0; i < 12; ++i) {
    // A different style each time, so the sends are not simply one game repeated.
    last = SendRecord(ann.token, PlayDaily(kToday, 100 + i).Text());
    if (last.status == 201) ++accepted;
  }
  EXPECT_EQ(accepted, 10);
  // The twelfth request, two past the ten that were let through.
  EXPECT_EQ(last.status, 429);
  // One score every six seconds once the burst is spent.
  const int wait = std::stoi(last.Header("retry-after"));
  EXPECT_GE(wait, 1);
  EXPECT_LE(wait, 6);
  // Another player from the same address goes on.
  EXPECT_EQ(SendRecord(bob.token, PlayDaily(kToday, 1).Text()).status, 201);
}

TEST_P(HostileClientsTest, ATokenThatDoesNotCheckOutIs401) {
  const auto ann = AddPlayer("Ann");
  const auto bob = AddPlayer("Bob");
  const std::string record = PlayDaily(kToday, 1).Text();
  std::string wrongSecret = ann.token;
  // Changes the last character to one that is sure to differ, so the token keeps its length and
  // form and only its secret is wrong.
  wrongSecret.back() = wrongSecret.back() == '0' ? '1' : '0';
  // A token starts with the player's id of 32 characters, so this joins Ann's id to the rest of
  // Bob's token: both parts are real, but not together.
  const std::string others = ann.id + bob.token.substr(32);
  // The right form, but an id that belongs to neither player.
  const std::string nobody = std::string(32, 'a') + ann.token.substr(32);
  const std::vector<std::vector<std::pair<std::string, std::string>>> headers = {
      {},
      {{"Authorization", ""}},
      {{"Authorization", "Bearer"}},
      {{"Authorization", "Bearer "}},
      {{"Authorization", "Basic " + ann.token}},
      {{"Authorization", "Bearer " + wrongSecret}},
      {{"Authorization", "Bearer " + others}},
      {{"Authorization", "Bearer " + nobody}},
      {{"Authorization", "Bearer " + ann.token + "x"}},
      {{"Authorization", "Bearer " + ann.id}},
  };
  for (const auto& header : headers) {
    // The record is valid each time, so the token alone decides the answer.
    const HttpReply reply = client().Send("POST", "/v1/scores", engine::JsonToText(Json{{"record", record}}), header);
    EXPECT_EQ(reply.status, 401) << (header.empty() ? "no header" : header.front().second);
  }
  // The name of the scheme is matched without regard to case, and the same record goes through,
  // which shows that the refusals above were not about the record.
  EXPECT_EQ(client()
                .Send("POST", "/v1/scores", engine::JsonToText(Json{{"record", record}}),
                      {{"Authorization", "bearer " + ann.token}})
                .status,
            201);
  // The one entry comes from the accepted request; the refused ones stored nothing.
  EXPECT_EQ(client().Get("/v1/leaderboards/alltime").Json()["entries"].size(), 1u);
}

// The tests above run once for each database kind named here and below, so both have to give the
// same answers. The kind becomes part of the test's name.
INSTANTIATE_TEST_SUITE_P(Sqlite, HostileClientsTest, ::testing::Values(TestDatabase::Kind::Sqlite),
                         server_test::KindName);
INSTANTIATE_TEST_SUITE_P(PostgreSql, HostileClientsTest, ::testing::Values(TestDatabase::Kind::Postgres),
                         server_test::KindName);

}  // namespace
