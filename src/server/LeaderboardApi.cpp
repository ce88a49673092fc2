/*
 * Turns a parsed request into an answer for the leaderboard's resources. Handle works out the
 * caller's limit key, Route picks the resource by path and method, and that resource's method
 * checks its input, calls the score store and builds the JSON. Refusals are passed back as
 * ordinary HttpResponse values, while a SqlError thrown by the store becomes a 503. Limits are
 * taken before the work they guard, and the CORS headers go on last, so that error answers can
 * carry them too.
 */
#include "server/LeaderboardApi.h"

#include <charconv>
#include <cstdio>
#include <variant>

#include "board/CalendarDay.h"
#include "board/DailyBoard.h"
#include "board/GameRecord.h"
#include "board/IsoWeek.h"
#include "engine/io/Json.h"
#include "server/ClientAddress.h"
#include "server/PlayerName.h"
#include "server/PlayerToken.h"
#include "server/RecordVerifier.h"
#include "server/SqlError.h"

namespace server {

using board::LeaderboardEntry;

namespace {

// Each prefix ends in a slash, so cutting off its length leaves the bare name:
// "/v1/daily/2024-05-10" leaves "2024-05-10".
constexpr std::string_view kDailyPath = "/v1/daily/";
constexpr std::string_view kDailyBoardPath = "/v1/leaderboards/daily/";
constexpr std::string_view kWeeklyBoardPath = "/v1/leaderboards/weekly/";

// HTTP requires an Allow header on a 405. OPTIONS is added to it because Handle answers that
// method on every path.
HttpResponse NotAllowed(std::string_view allow) {
  HttpResponse response = HttpResponse::Error(405, "this resource takes " + std::string(allow) + " only");
  response.headers.emplace_back("Allow", std::string(allow) + ", OPTIONS");
  return response;
}

// The body's JSON object; nothing for anything else.
std::optional<engine::Json> BodyObject(const std::string& body) {
  std::optional<engine::Json> value = engine::JsonParse(body);
  // Valid JSON such as [1] or "x" is turned away here too, so callers can look members up by name.
  if (!value || !value->is_object()) return std::nullopt;
  return value;
}

// The text member of an object; nothing when it is missing or not a string.
std::optional<std::string> TextMember(const engine::Json& object, const char* name) {
  const auto found = object.find(name);
  if (found == object.end() || !found->is_string()) return std::nullopt;
  return found->get<std::string>();
}

// Callers send this same answer whether the header is missing, the token is unreadable, the player
// is unknown or the secret is wrong, so it does not tell which ids exist.
HttpResponse NoToken() {
  HttpResponse response = HttpResponse::Error(401, "a player's token is needed: Authorization: Bearer TOKEN");
  response.headers.emplace_back("WWW-Authenticate", "Bearer");
  return response;
}

// The player's name a body of {"name": "..."} asks for, cleaned; or the answer that says
// what is wrong with it.
std::variant<PlayerName, HttpResponse> NameIn(const std::string& body) {
  const std::optional<engine::Json> object = BodyObject(body);
  if (!object) return HttpResponse::Error(400, "the body must be a JSON object: {\"name\": \"...\"}");
  const std::optional<std::string> name = TextMember(*object, "name");
  if (!name) return HttpResponse::Error(400, "the body needs \"name\", a string");
  auto cleaned = PlayerName::Parse(*name);
  // Parse gives either the cleaned name or the reason it was refused, and that reason goes to the
  // client word for word.
  if (auto* why = std::get_if<std::string>(&cleaned)) return HttpResponse::Error(400, *why);
  return std::get<PlayerName>(std::move(cleaned));
}

std::optional<std::int64_t> Integer(std::string_view text) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be a number in range: "10x" stops at the x, an empty text has no digits
  // and a value past 64 bits reports an error, so each of them gives nothing.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Keeps the order the store returned. The list starts as an array, so a board without entries
// reads {"entries": []} and not null.
engine::Json EntriesJson(const std::vector<LeaderboardEntry>& entries) {
  engine::Json list = engine::Json::array();
  for (const LeaderboardEntry& entry : entries) {
    engine::Json line = engine::Json::object();
    line["rank"] = entry.rank;
    line["name"] = entry.name;
    line["score"] = entry.score;
    line["topTile"] = entry.topTile;
    list.push_back(std::move(line));
  }
  engine::Json answer = engine::Json::object();
  answer["entries"] = std::move(list);
  return answer;
}

}  // namespace

// The limiters read m_Settings because the settings parameter has already been moved from. Members
// are initialised in the order the class declares them, so m_Settings has to be declared before
// the limiters.
LeaderboardApi::LeaderboardApi(ScoreStore& store, Settings settings)
    : m_Store(store),
      m_Settings(std::move(settings)),
      m_NewPlayers(m_Settings.newPlayersPerAddress),
      m_ScoresByPlayer(m_Settings.scoresPerPlayer),
      m_ScoresByAddress(m_Settings.scoresPerAddress),
      m_Requests(m_Settings.requestsPerAddress) {}

HttpResponse LeaderboardApi::Handle(const HttpRequest& request) {
  const std::string address =
      ClientAddress::LimitKey(ClientAddress::Of(request.peerAddress, request.forwardedFor, m_Settings.trustProxy));
  // Preflights are answered for every path without touching the limits or the database. The CORS
  // headers are added after routing, so that a page from an allowed origin can also read a 404,
  // 429 or 503.
  HttpResponse response = request.method == "OPTIONS" ? Preflight() : Route(request, address);
  AddCorsHeaders(request, response);
  return response;
}

// Tries the paths in turn; a known path with the wrong method gets 405, and a path that matches
// nothing falls through to 404.
HttpResponse LeaderboardApi::Route(const HttpRequest& request, const std::string& address) {
  const std::string& path = request.path;
  const bool get = request.method == "GET";
  const bool post = request.method == "POST";
  // A load balancer asks for the health as often as it likes.
  if (path == "/v1/health") return get ? Health() : NotAllowed("GET");
  // Taken before the path is looked at, so requests for unknown paths use up the address's share
  // as well.
  if (auto limited = Limited(m_Requests, address, "this address")) return *limited;
  // Covers every resource below, so their methods let a SqlError pass through instead of catching
  // it. Other exceptions leave Route.
  try {
    if (path == "/v1/players") return post ? AddPlayer(request, address) : NotAllowed("POST");
    if (path == "/v1/players/me") return request.method == "PATCH" ? RenamePlayer(request) : NotAllowed("PATCH");
    if (path == "/v1/scores") return post ? AddScore(request, address) : NotAllowed("POST");
    // The size check lets "/v1/daily/" with no day after it fall through to the 404.
    if (path.starts_with(kDailyPath) && path.size() > kDailyPath.size())
      return get ? Daily(std::string_view(path).substr(kDailyPath.size())) : NotAllowed("GET");
    if (path.starts_with(kDailyBoardPath)) {
      if (!get) return NotAllowed("GET");
      const auto day = board::CalendarDay::Parse(std::string_view(path).substr(kDailyBoardPath.size()));
      if (!day) return HttpResponse::Error(400, "a daily board is named by its date, YYYY-MM-DD");
      return Board(request, LeaderboardKey::Daily(*day));
    }
    if (path.starts_with(kWeeklyBoardPath)) {
      if (!get) return NotAllowed("GET");
      const auto week = board::IsoWeek::Parse(std::string_view(path).substr(kWeeklyBoardPath.size()));
      if (!week) return HttpResponse::Error(400, "a weekly board is named by its ISO week, YYYY-Www");
      return Board(request, LeaderboardKey::Weekly(*week));
    }
    if (path == "/v1/leaderboards/alltime") return get ? Board(request, LeaderboardKey::AllTime()) : NotAllowed("GET");
  } catch (const SqlError& failure) {
    return Unavailable(failure);
  }
  return HttpResponse::Error(404, "no such resource");
}

// The limit is taken before the name is checked, so a refused name still uses up a turn. The store
// is given only a hash of the secret, so the client has to keep the token text from the 201
// answer.
HttpResponse LeaderboardApi::AddPlayer(const HttpRequest& request, const std::string& address) {
  if (auto limited = Limited(m_NewPlayers, address, "new players from this address")) return *limited;
  const std::variant<PlayerName, HttpResponse> named = NameIn(request.body);
  if (const auto* refused = std::get_if<HttpResponse>(&named)) return *refused;

  // A clash of two random 128-bit ids does not happen; the loop is there all the same.
  for (int attempt = 0; attempt < 3; ++attempt) {
    // The id is part of the token, so each attempt needs a whole new token.
    const std::optional<PlayerToken> token = PlayerToken::Make();
    if (!token) return HttpResponse::Error(503, "the server's random generator failed; try again later");
    if (!m_Store.AddPlayer(token->playerId, std::get<PlayerName>(named).text(), token->SecretHash(), NowMicros()))
      continue;
    engine::Json answer = engine::Json::object();
    answer["id"] = token->playerId;
    answer["token"] = token->Text();
    return HttpResponse::Json(201, answer);
  }
  return HttpResponse::Error(503, "no free player id was found; try again");
}

// The token comes first because the limit is keyed by the player it proves. The name is read after
// that, so a refused name counts against the pace too.
HttpResponse LeaderboardApi::RenamePlayer(const HttpRequest& request) {
  const std::optional<std::string> player = Authorized(request);
  if (!player) return NoToken();
  // Renames share the player's pace with scores, on a key of their own.
  if (auto limited = Limited(m_ScoresByPlayer, "name " + *player, "renames of this player")) return *limited;
  const std::variant<PlayerName, HttpResponse> named = NameIn(request.body);
  if (const auto* refused = std::get_if<HttpResponse>(&named)) return *refused;
  const std::string& text = std::get<PlayerName>(named).text();
  if (!m_Store.RenamePlayer(*player, text)) return HttpResponse::Error(404, "no such player");
  engine::Json answer = engine::Json::object();
  answer["id"] = *player;
  answer["name"] = text;
  return HttpResponse::Json(200, answer);
}

// Gives the seed and rules version for a day that is open, which means at most one day from the
// server's date. If that date is 2024-05-10, the 9th, 10th and 11th are answered, while the 8th
// and 12th get 404. The margin lets players play by their local date, and later seeds are not
// given out early.
HttpResponse LeaderboardApi::Daily(std::string_view text) {
  const auto day = board::CalendarDay::Parse(text);
  if (!day) return HttpResponse::Error(400, "a day is written YYYY-MM-DD");
  const auto today = board::CalendarDay::OfUnixTime(NowMicros() / 1000000);
  // The test for a missing date must come first, because the comparisons after it dereference
  // today.
  if (!today || day->DaysSinceEpoch() < today->DaysSinceEpoch() - 1 ||
      day->DaysSinceEpoch() > today->DaysSinceEpoch() + 1) {
    return HttpResponse::Error(404, "the daily board of " + day->Text() + " is not open: the server's date is " +
                                        (today ? today->Text() : std::string("unknown")));
  }
  engine::Json answer = engine::Json::object();
  answer["day"] = day->Text();
  // As text: a browser's numbers hold 53 bits, a seed 64.
  answer["seed"] = std::to_string(board::DailyBoard::Seed(*day));
  answer["rules"] = board::GameRecord::kRulesVersion;
  return HttpResponse::Json(200, answer);
}

// Checks run from the address's limit to the token, the player's limit, the body and finally the
// record, so a record is replayed or stored only for a known player within both limits.
HttpResponse LeaderboardApi::AddScore(const HttpRequest& request, const std::string& address) {
  // The address's share first, so that guessing tokens costs the same as sending scores.
  if (auto limited = Limited(m_ScoresByAddress, address, "scores from this address")) return *limited;
  const std::optional<std::string> player = Authorized(request);
  if (!player) return NoToken();
  if (auto limited = Limited(m_ScoresByPlayer, *player, "scores from this player")) return *limited;
  const std::optional<engine::Json> body = BodyObject(request.body);
  if (!body) return HttpResponse::Error(400, "the body must be a JSON object: {\"record\": \"...\"}");
  // Only the record: a score, top tile or day sent beside it is not read.
  const std::optional<std::string> record = TextMember(*body, "record");
  if (!record) return HttpResponse::Error(400, "the body needs \"record\", a string");

  const auto today = board::CalendarDay::OfUnixTime(NowMicros() / 1000000);
  if (!today) return HttpResponse::Error(503, "the server's clock is off");
  // The day, score, top tile and move count in the answer all come from this result, not from
  // anything the client claims.
  const auto verified = RecordVerifier::Verify(*record, *today);
  // 422 and not 400: the request itself was well formed, but the verifier refused the record and
  // says why.
  if (const auto* why = std::get_if<std::string>(&verified)) return HttpResponse::Error(422, *why);
  const VerifiedGame& game = std::get<VerifiedGame>(verified);
  const StoredGame stored = m_Store.AddGame(*player, game, NowMicros());

  engine::Json answer = engine::Json::object();
  answer["day"] = game.day.Text();
  answer["score"] = game.score;
  answer["topTile"] = game.topTile;
  answer["moves"] = game.moves;
  answer["rank"] = stored.rank;
  answer["counted"] = stored.counted;
  // A game the store reports as repeated gets 200 where a new one gets 201, so a client that sends
  // again after losing the answer sees success and its rank.
  return HttpResponse::Json(stored.repeated ? 200 : 201, answer);
}

// Answers with the top of a board, or with the entries around one player when "around" is given.
// Both forms use the same limit and the same JSON shape.
HttpResponse LeaderboardApi::Board(const HttpRequest& request, const LeaderboardKey& board) {
  std::int64_t limit = kDefaultLimit;
  if (const auto text = request.Query("limit")) {
    const auto value = Integer(*text);
    // Missing means the default, but a limit that is present must be valid: "limit=", "limit=0"
    // and "limit=abc" each get 400 and are not clamped. The upper bound keeps one request from
    // asking for a whole board.
    if (!value || *value < 1 || *value > kMaxLimit)
      return HttpResponse::Error(400, "limit is a whole number from 1 to " + std::to_string(kMaxLimit));
    limit = *value;
  }
  const auto around = request.Query("around");
  if (!around) return HttpResponse::Json(200, EntriesJson(m_Store.Top(board, limit)));
  // The form of the id is checked before the store is asked, so a malformed id gets 400 and a
  // well-formed one without an entry gets 404.
  if (!PlayerToken::IsPlayerId(*around)) return HttpResponse::Error(400, "around is a player's id");
  const auto window = m_Store.Around(board, std::string(*around), limit);
  if (!window) return HttpResponse::Error(404, "that player has no entry on this board");
  return HttpResponse::Json(200, EntriesJson(*window));
}

// Needs its own catch, because Route calls it ahead of both the limit and the try block. It
// reports ok only after the database has answered.
HttpResponse LeaderboardApi::Health() {
  try {
    m_Store.Ping();
  } catch (const SqlError& failure) {
    return Unavailable(failure);
  }
  engine::Json answer = engine::Json::object();
  answer["status"] = "ok";
  return HttpResponse::Json(200, answer);
}

// Gives the id of the player whose token the request carries, or nothing. The id in the token
// finds the stored hash, and the token's secret must then match that hash.
std::optional<std::string> LeaderboardApi::Authorized(const HttpRequest& request) {
  const std::string_view header = request.authorization;
  constexpr std::string_view kScheme = "bearer ";
  // The header must be longer than the scheme and its space, so "Bearer " with nothing after it is
  // refused, and the loop below stays inside the text.
  if (header.size() <= kScheme.size()) return std::nullopt;
  for (std::size_t i = 0; i < kScheme.size(); ++i) {
    // HTTP's scheme names ignore case, so "BEARER" passes too. The cast matters because tolower is
    // undefined for negative char values.
    if (std::tolower(static_cast<unsigned char>(header[i])) != kScheme[i]) return std::nullopt;
  }
  const std::optional<PlayerToken> token = PlayerToken::Parse(header.substr(kScheme.size()));
  if (!token) return std::nullopt;
  const std::optional<std::string> stored = m_Store.SecretHashOf(token->playerId);
  if (!stored || !token->Matches(*stored)) return std::nullopt;
  return token->playerId;
}

void LeaderboardApi::AddCorsHeaders(const HttpRequest& request, HttpResponse& response) const {
  // Without an Origin header there is no cross-origin page to grant anything to.
  if (request.origin.empty()) return;
  for (const std::string& allowed : m_Settings.allowedOrigins) {
    // The first entry that fits decides: a "*" listed ahead of the exact origin is answered as
    // "*".
    if (allowed != "*" && allowed != request.origin) continue;
    response.headers.emplace_back("Access-Control-Allow-Origin", allowed == "*" ? "*" : request.origin);
    // Tells caches that the answer depends on the origin, so that one site's copy is not served to
    // another.
    response.headers.emplace_back("Vary", "Origin");
    // Scripts cannot read Retry-After across origins unless it is exposed by name.
    response.headers.emplace_back("Access-Control-Expose-Headers", "Retry-After");
    return;
  }
}

// Authorization and a JSON Content-Type both make a browser ask first, so both must be listed
// here. The browser may keep the answer for 86400 seconds, one day, though browsers may cap that
// lower.
HttpResponse LeaderboardApi::Preflight() const {
  HttpResponse response{204, {}, {}};
  response.headers.emplace_back("Access-Control-Allow-Methods", "GET, POST, PATCH, OPTIONS");
  response.headers.emplace_back("Access-Control-Allow-Headers", "Authorization, Content-Type");
  response.headers.emplace_back("Access-Control-Max-Age", "86400");
  return response;
}

// Takes one turn for the key and gives nothing when it was granted, otherwise the finished 429. A
// wait of 12 appears both in the message and as "Retry-After: 12", which HTTP counts in seconds.
std::optional<HttpResponse> LeaderboardApi::Limited(RateLimiter& limiter, const std::string& key,
                                                    std::string_view who) {
  const std::int64_t wait = limiter.Take(key, RateLimiter::Clock::now());
  if (wait == 0) return std::nullopt;
  HttpResponse response = HttpResponse::Error(
      429, "too many requests: " + std::string(who) + "; try again in " + std::to_string(wait) + " s");
  response.headers.emplace_back("Retry-After", std::to_string(wait));
  return response;
}

HttpResponse LeaderboardApi::Unavailable(const std::exception& failure) {
  const std::int64_t now = NowMicros();
  std::int64_t last = m_LastLogged.load();
  // Logs at most one line a second, however many requests fail. If two threads read the same last
  // time, only one exchange succeeds and the other thread prints nothing. The database's own
  // message goes to stderr, while the client gets a general text.
  if (now - last >= 1000000 && m_LastLogged.compare_exchange_strong(last, now))
    std::fprintf(stderr, "numrise-server: the database failed: %s\n", failure.what());
  return HttpResponse::Error(503, "the scores database is not answering; try again later");
}

std::int64_t LeaderboardApi::NowMicros() const {
  // The clock comes from the settings and must count from the Unix epoch, since callers divide by
  // 1000000 to get Unix seconds. The rate limits use RateLimiter::Clock instead.
  return std::chrono::duration_cast<std::chrono::microseconds>(m_Settings.now().time_since_epoch()).count();
}

}  // namespace server
