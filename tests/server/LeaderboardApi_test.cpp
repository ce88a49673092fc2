/*
 * Drives the leaderboard server over real HTTP and checks statuses, headers and JSON bodies, once
 * on SQLite and once on PostgreSQL. Tests add players through the fixture, send in records of
 * daily games played here, and read the boards back with the client. Expected scores come from
 * replaying the same records locally, so they follow the game rules rather than fixed numbers.
 * Dates hang on the fixture's clock, which has to stand at kToday when a test starts.
 */
#include "server/LeaderboardApi.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ApiFixture.h"
#include "DailyGames.h"
#include "board/DailyBoard.h"
#include "board/RulesGame.h"

namespace {

using board::CalendarDay;
using engine::Json;
using server_test::ApiFixture;
using server_test::HttpReply;
using server_test::PlayDaily;
using server_test::TestDatabase;

// The server's date at the start of a test. It is a Tuesday in ISO week 21, hence the 2025-W21
// paths below; changing it means changing those paths and the dates written out in the tests.
const CalendarDay kToday{2025, 5, 20};

// Keeps the order in which the object lists its keys, so a comparison catches extra and missing
// fields as well as a changed order.
std::vector<std::string> Keys(const Json& object) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : object.items()) keys.push_back(key);
  return keys;
}

class LeaderboardApiTest : public ApiFixture {};

TEST_P(LeaderboardApiTest, APlayersDailyGameIsPlayedAgainAndRankedOnEveryBoard) {
  const auto ann = AddPlayer("Ann");
  const auto bob = AddPlayer("Bob");
  // A token starts with the player's id and a dot: 32 + 1 characters make the prefix of 33.
  EXPECT_EQ(ann.id.size(), 32u);
  EXPECT_EQ(ann.token.substr(0, 33), ann.id + ".");

  const board::GameRecord annGame = PlayDaily(kToday, 2);
  const board::GameRecord bobGame = PlayDaily(kToday, 3);
  // std::get throws if Replay gives anything but a finished replay state, so a bad record ends the
  // test here instead of looking like a server error.
  const auto annEnd = std::get<board::RulesGame>(board::RulesGame::Replay(annGame));
  const auto bobEnd = std::get<board::RulesGame>(board::RulesGame::Replay(bobGame));
  // With equal scores the ranks below would hang on how ties are broken, which is not what this
  // test is about.
  ASSERT_NE(annEnd.score(), bobEnd.score());

  const HttpReply sent = SendRecord(ann.token, annGame.Text());
  // 201 marks a record that is new to the server; the repeat further down gets 200.
  ASSERT_EQ(sent.status, 201) << sent.body;
  const Json answer = sent.Json();
  EXPECT_EQ(Keys(answer), (std::vector<std::string>{"day", "score", "topTile", "moves", "rank", "counted"}));
  EXPECT_EQ(answer["day"], "2025-05-20");
  EXPECT_EQ(answer["score"], annEnd.score());
  EXPECT_EQ(answer["topTile"], annEnd.topTile());
  EXPECT_EQ(answer["moves"], annEnd.moves());
  EXPECT_EQ(answer["rank"], 1);
  EXPECT_EQ(answer["counted"], true);

  const HttpReply bobSent = SendRecord(bob.token, bobGame.Text());
  ASSERT_EQ(bobSent.status, 201) << bobSent.body;
  // Who wins follows from the moves played, so ranks and rows are worked out from the scores. With
  // 300 for Ann and 500 for Bob, Bob's answer has rank 1 and Ann moves down to 2 on the boards.
  const bool bobWins = bobEnd.score() > annEnd.score();
  EXPECT_EQ(bobSent.Json()["rank"], bobWins ? 1 : 2);

  // Ann's second game of the day is practice.
  const HttpReply practice = SendRecord(ann.token, PlayDaily(kToday, 5).Text());
  ASSERT_EQ(practice.status, 201) << practice.body;
  // The practice game is accepted but must leave the boards alone: the rows expected below hold
  // Ann once, with her first score.
  EXPECT_EQ(practice.Json()["counted"], false);
  // The same record again (an answer that got lost on the way) is the first answer.
  const HttpReply again = SendRecord(ann.token, annGame.Text());
  EXPECT_EQ(again.status, 200);
  // Still true although the practice game came in between, so a client may send again after a lost
  // answer without losing its ranked game.
  EXPECT_EQ(again.Json()["counted"], true);

  const Json first = {{"rank", 1},
                      {"name", bobWins ? "Bob" : "Ann"},
                      {"score", bobWins ? bobEnd.score() : annEnd.score()},
                      {"topTile", bobWins ? bobEnd.topTile() : annEnd.topTile()}};
  const Json second = {{"rank", 2},
                       {"name", bobWins ? "Ann" : "Bob"},
                       {"score", bobWins ? annEnd.score() : bobEnd.score()},
                       {"topTile", bobWins ? annEnd.topTile() : bobEnd.topTile()}};
  // Both games fall on one day, so the daily, weekly and all-time boards must give the same rows,
  // and a limit of 2 cuts nothing off.
  const Json both = {{"entries", Json::array({first, second})}};
  for (const char* path : {"/v1/leaderboards/daily/2025-05-20", "/v1/leaderboards/weekly/2025-W21",
                           "/v1/leaderboards/alltime", "/v1/leaderboards/alltime?limit=2"}) {
    const HttpReply board = client().Get(path);
    ASSERT_EQ(board.status, 200) << path;
    EXPECT_EQ(board.Json(), both) << path;
  }
  EXPECT_EQ(client().Get("/v1/leaderboards/daily/2025-05-20?limit=1").Json(),
            (Json{{"entries", Json::array({first})}}));
  // Asks for one row around the loser. It must be the second row with its rank still 2, not the
  // top row and not a rank counted anew from 1.
  const HttpReply around =
      client().Get("/v1/leaderboards/daily/2025-05-20?limit=1&around=" + (bobWins ? ann.id : bob.id));
  EXPECT_EQ(around.Json(), (Json{{"entries", Json::array({second})}}));
  // A valid week without games is an empty list, not a 404.
  EXPECT_EQ(client().Get("/v1/leaderboards/weekly/2025-W22").Json(), (Json{{"entries", Json::array()}}));
}

// A daily record names its day ("1.d20250520..."); one from before records did carries
// the day's seed ("1.s1958718721049360364..."). Both are ranked as the day's game; a
// record naming another day than its own, or a day not open for scores, is refused.
TEST_P(LeaderboardApiTest, ADailyRecordIsTakenByItsDayOrItsSeedAndAnotherDaysIsRefused) {
  const auto ann = AddPlayer("Ann");
  const auto bob = AddPlayer("Bob");
  const board::GameRecord named = PlayDaily(kToday, 2);
  ASSERT_EQ(named.Text().substr(0, 12), "1.d20250520.");
  board::GameRecord seeded = PlayDaily(kToday, 3);
  // Without a day, Text() writes the seed in its place, which gives the older form of the record.
  seeded.day.reset();
  ASSERT_EQ(seeded.Text().substr(0, 22), "1.s1958718721049360364");

  const HttpReply fromNamed = SendRecord(ann.token, named.Text());
  ASSERT_EQ(fromNamed.status, 201) << fromNamed.body;
  EXPECT_EQ(fromNamed.Json()["day"], "2025-05-20");
  const HttpReply fromSeeded = SendRecord(bob.token, seeded.Text());
  ASSERT_EQ(fromSeeded.status, 201) << fromSeeded.body;
  EXPECT_EQ(fromSeeded.Json()["day"], "2025-05-20");
  // Two entries show that both forms ended up on the same board.
  EXPECT_EQ(client().Get("/v1/leaderboards/daily/2025-05-20").Json()["entries"].size(), 2u);

  std::string renamed = named.Text();
  // Skips "1." and replaces the 9 characters of "d20250520"; the moves stay those of today's
  // board.
  renamed.replace(2, 9, "d20250517");
  struct Case {
    std::string name, record, says;
  };
  // The three cases fail for different reasons, so each also names a part of the error text: the
  // status alone is 422 for all of them.
  for (const Case& c : {Case{"today's moves under a closed day's name", renamed, "not the daily board of a day open"},
                        Case{"a game of two days ago", PlayDaily({2025, 5, 18}, 2).Text(), "not the daily board"},
                        Case{"a day that does not exist", "1.d20250532.n5.k0.u5.b30.A", "day \"20250532\""}}) {
    const HttpReply refused = SendRecord(ann.token, c.record);
    EXPECT_EQ(refused.status, 422) << c.name;
    EXPECT_NE(refused.Json()["error"].get<std::string>().find(c.says), std::string::npos)
        << c.name << ": " << refused.body;
  }
}

TEST_P(LeaderboardApiTest, TheDailyBoardIsOpenWithinADayOfTheServersDate) {
  // The days before and after the server's date are open too, so a player whose local date differs
  // from the server's can still play.
  for (const char* day : {"2025-05-19", "2025-05-20", "2025-05-21"}) {
    const HttpReply reply = client().Get(std::string("/v1/daily/") + day);
    ASSERT_EQ(reply.status, 200) << day;
    // The seed travels as decimal text. A value such as 1958718721049360364 is above 2^53, where a
    // JSON reader that uses doubles would round it.
    const Json expected = {{"day", day},
                           {"seed", std::to_string(board::DailyBoard::Seed(*CalendarDay::Parse(day)))},
                           {"rules", board::GameRecord::kRulesVersion}};
    EXPECT_EQ(reply.Json(), expected);
  }
  // Real dates outside the window are 404, while the malformed ones further down are 400.
  for (const char* day : {"2025-05-18", "2025-05-22", "2030-01-01"}) {
    const HttpReply reply = client().Get(std::string("/v1/daily/") + day);
    EXPECT_EQ(reply.status, 404) << day;
    EXPECT_EQ(reply.Json()["error"],
              std::string("the daily board of ") + day + " is not open: the server's date is 2025-05-20");
  }
  // In turn: a month without its leading zero, a day that February lacks, no date at all, and a
  // path segment too many.
  for (const char* bad : {"/v1/daily/2025-5-20", "/v1/daily/2025-02-30", "/v1/daily/today", "/v1/daily/2025-05-20/x"}) {
    EXPECT_EQ(client().Get(bad).status, 400) << bad;
  }
  // The server's clock moves on: the next day opens, the old one closes.
  m_Now += 86400;
  // The date is now 2025-05-21, so the window runs from the 20th to the 22nd. The server is not
  // restarted, so it has to read the clock anew.
  EXPECT_EQ(client().Get("/v1/daily/2025-05-22").status, 200);
  EXPECT_EQ(client().Get("/v1/daily/2025-05-19").status, 404);
}

TEST_P(LeaderboardApiTest, ErrorsAreJsonWithTheirStatus) {
  const auto ann = AddPlayer("Ann");
  struct Case {
    std::string method, path, body;
    std::vector<std::pair<std::string, std::string>> headers;
    int status;
  };
  const std::string bearer = "Bearer " + ann.token;
  // The rows also fix the order of the checks: the record "x" gives 401 without a token and 422
  // with one. A limit of 0 or 101 is refused. "around=nobody" is no id and gives 400, while Ann's
  // id is well formed but has no game yet, hence 404. The last name refused has 21 letters.
  const std::vector<Case> cases = {
      {"GET", "/v1/nothing", "", {}, 404},
      {"GET", "/", "", {}, 404},
      {"GET", "/v1/players", "", {}, 405},
      {"DELETE", "/v1/scores", "", {}, 405},
      {"POST", "/v1/leaderboards/alltime", "{}", {}, 405},
      {"POST", "/v1/players", "not json", {}, 400},
      {"POST", "/v1/players", "[\"Ann\"]", {}, 400},
      {"POST", "/v1/players", "{\"name\":7}", {}, 400},
      {"POST", "/v1/players", "{}", {}, 400},
      {"POST", "/v1/scores", "{\"record\":\"x\"}", {}, 401},
      {"POST", "/v1/scores", "not json", {{"Authorization", bearer}}, 400},
      {"POST", "/v1/scores", "{\"record\":17}", {{"Authorization", bearer}}, 400},
      {"POST", "/v1/scores", "{\"record\":\"x\"}", {{"Authorization", bearer}}, 422},
      {"GET", "/v1/leaderboards/daily/2025-13-01", "", {}, 400},
      {"GET", "/v1/leaderboards/weekly/2025-W60", "", {}, 400},
      {"GET", "/v1/leaderboards/alltime?limit=0", "", {}, 400},
      {"GET", "/v1/leaderboards/alltime?limit=101", "", {}, 400},
      {"GET", "/v1/leaderboards/alltime?limit=ten", "", {}, 400},
      {"GET", "/v1/leaderboards/alltime?around=nobody", "", {}, 400},
      {"GET", "/v1/leaderboards/alltime?around=" + ann.id, "", {}, 404},
      {"GET", "/v1/leaderboards/alltime?limit=%zz", "", {}, 400},
      {"PATCH", "/v1/players/me", "{\"name\":\"Ann\"}", {}, 401},
      {"PATCH", "/v1/players/me", "{\"name\":\"Ann\"}", {{"Authorization", "Bearer " + ann.id + ".00"}}, 401},
      {"PATCH", "/v1/players/me", "not json", {{"Authorization", bearer}}, 400},
      {"PATCH", "/v1/players/me", "{\"name\":3}", {{"Authorization", bearer}}, 400},
      {"PATCH", "/v1/players/me", "{\"name\":\"  \"}", {{"Authorization", bearer}}, 400},
      {"PATCH", "/v1/players/me", "{\"name\":\"a\\u0007b\"}", {{"Authorization", bearer}}, 400},
      {"PATCH", "/v1/players/me", "{\"name\":\"abcdefghijklmnopqrstu\"}", {{"Authorization", bearer}}, 400},
      {"POST", "/v1/players/me", "{}", {{"Authorization", bearer}}, 405},
  };
  for (const Case& c : cases) {
    const HttpReply reply = client().Send(c.method, c.path, c.body, c.headers);
    EXPECT_EQ(reply.status, c.status) << c.method << " " << c.path << " " << c.body << ": " << reply.body;
    EXPECT_EQ(reply.Header("content-type"), "application/json; charset=utf-8") << c.path;
    const Json json = reply.Json();
    // Stops the test here because the lookups of "error" below need an object.
    ASSERT_TRUE(json.is_object()) << c.path;
    EXPECT_EQ(Keys(json), std::vector<std::string>{"error"}) << c.path;
    EXPECT_TRUE(json["error"].is_string() && !json["error"].get<std::string>().empty()) << c.path;
  }
  // A 405 has to list the methods the path does take, and a 401 the scheme to authenticate with.
  EXPECT_EQ(client().Send("DELETE", "/v1/scores").Header("allow"), "POST, OPTIONS");
  EXPECT_EQ(client().Send("POST", "/v1/scores", "{}").Header("www-authenticate"), "Bearer");
}

// A rename is the player's own (by the token) and shows on every board the player is on,
// games sent before it included; the name rules are those of a new player.
TEST_P(LeaderboardApiTest, APlayerRenamedKeepsTheirGamesUnderTheNewName) {
  const auto ann = AddPlayer("Ann");
  const auto bob = AddPlayer("Bob");
  ASSERT_EQ(SendRecord(ann.token, PlayDaily(kToday, 2).Text()).status, 201);
  const std::vector<std::pair<std::string, std::string>> annAuth = {{"Authorization", "Bearer " + ann.token}};

  // The spaces around the name are trimmed, but the tags come back as sent: names are plain text,
  // and escaping them is left to whoever shows them.
  const HttpReply renamed = client().Send("PATCH", "/v1/players/me", "{\"name\":\"  <b>Annie</b> \"}", annAuth);
  ASSERT_EQ(renamed.status, 200) << renamed.body;
  EXPECT_EQ(renamed.Json(), (Json{{"id", ann.id}, {"name", "<b>Annie</b>"}}));
  for (const char* path :
       {"/v1/leaderboards/daily/2025-05-20", "/v1/leaderboards/weekly/2025-W21", "/v1/leaderboards/alltime"}) {
    // Ann's game was sent before the rename, so the new name must reach entries that already
    // exist.
    const Json board = client().Get(path).Json();
    ASSERT_EQ(board["entries"].size(), 1u) << path;
    EXPECT_EQ(board["entries"][0]["name"], "<b>Annie</b>") << path;
  }
  // Bob's token renames Bob, never Ann.
  ASSERT_EQ(client()
                .Send("PATCH", "/v1/players/me", "{\"name\":\"Robert\"}", {{"Authorization", "Bearer " + bob.token}})
                .status,
            200);
  // Bob has sent no game, so entry 0 can only be Ann's.
  EXPECT_EQ(client().Get("/v1/leaderboards/alltime").Json()["entries"][0]["name"], "<b>Annie</b>");
}

TEST_P(LeaderboardApiTest, HealthAnswersWhileTheDatabaseDoes) {
  const HttpReply reply = client().Get("/v1/health");
  EXPECT_EQ(reply.status, 200);
  EXPECT_EQ(reply.Json(), (Json{{"status", "ok"}}));
}

TEST_P(LeaderboardApiTest, BrowsersOfTheAllowedOriginAloneMayCall) {
  const HttpReply allowed = client().Send("GET", "/v1/health", "", {{"Origin", "https://play.numrise.example"}});
  EXPECT_EQ(allowed.Header("access-control-allow-origin"), "https://play.numrise.example");
  // Tells caches that the answer depends on the Origin header, so one origin's answer is not
  // reused for another.
  EXPECT_EQ(allowed.Header("vary"), "Origin");
  const HttpReply other = client().Send("GET", "/v1/health", "", {{"Origin", "https://evil.example"}});
  // Counts the header because Header() gives "" both for a missing and for an empty one.
  EXPECT_EQ(other.headers.count("access-control-allow-origin"), 0u);

  // Browsers send a preflight without the token, so it has to be answered without one, although a
  // POST to this path needs it.
  const HttpReply preflight = client().Send("OPTIONS", "/v1/scores", "",
                                            {{"Origin", "https://play.numrise.example"},
                                             {"Access-Control-Request-Method", "POST"},
                                             {"Access-Control-Request-Headers", "authorization, content-type"}});
  EXPECT_EQ(preflight.status, 204);
  EXPECT_EQ(preflight.Header("access-control-allow-origin"), "https://play.numrise.example");
  EXPECT_EQ(preflight.Header("access-control-allow-methods"), "GET, POST, PATCH, OPTIONS");
  EXPECT_EQ(preflight.Header("access-control-allow-headers"), "Authorization, Content-Type");

  // Starts again with a wildcard in place of the one origin; the answer is then "*" itself, not
  // the caller's origin.
  auto settings = Settings();
  settings.allowedOrigins = {"*"};
  Start(settings);
  EXPECT_EQ(
      client().Send("GET", "/v1/health", "", {{"Origin", "https://any.example"}}).Header("access-control-allow-origin"),
      "*");
}

TEST_P(LeaderboardApiTest, AnswersAreNeverPagesOrCached) {
  const HttpReply reply = client().Get("/v1/leaderboards/alltime");
  // "nosniff" holds a browser to the declared content type, and "no-store" keeps a board from
  // being shown from a cache after new scores came in.
  EXPECT_EQ(reply.Header("x-content-type-options"), "nosniff");
  EXPECT_EQ(reply.Header("cache-control"), "no-store");
}

INSTANTIATE_TEST_SUITE_P(Sqlite, LeaderboardApiTest, ::testing::Values(TestDatabase::Kind::Sqlite),
                         server_test::KindName);
INSTANTIATE_TEST_SUITE_P(PostgreSql, LeaderboardApiTest, ::testing::Values(TestDatabase::Kind::Postgres),
                         server_test::KindName);

}  // namespace
