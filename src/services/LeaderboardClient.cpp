/*
 * Keeps the player's identity and a queue of daily records in the data service and exchanges them
 * with the leaderboard server over HTTP. SubmitRecord, Register and Rename only note what is
 * wanted; Update, called again and again with a time in seconds, finishes the call in flight and
 * starts the next. Registering, renaming and sending scores share one slot, in that order, with a
 * growing wait after failures. Board reads have a slot of their own and fill m_Standing in two
 * steps: the top, then the player's own line.
 */
#include "services/LeaderboardClient.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/io/Json.h"
#include "services/JsonTextMember.h"
#include "services/ServiceHostsConfig.h"

namespace services {

using board::LeaderboardEntry;

namespace {

constexpr const char* kJsonType = "Content-Type: application/json";

// The next code point of UTF-8 text from at, moving at past it; nothing for a broken or
// overlong sequence.
std::optional<char32_t> NextCodePoint(const std::string& text, std::size_t& at) {
  // The lead byte gives the length and the first bits, and each following byte adds six more. For
  // the bytes C3 A9 the lead leaves 3, and (3 << 6) | 0x29 gives 0xE9.
  const auto lead = static_cast<unsigned char>(text[at]);
  int length = 0;
  char32_t point = 0;
  if (lead < 0x80) {
    length = 1;
    point = lead;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2;
    point = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    point = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    point = lead & 0x07;
  } else {
    return std::nullopt;
  }
  // Checked before the loop, which would otherwise read past the end of a sequence that is cut
  // off.
  if (at + length > text.size()) return std::nullopt;
  for (int i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[at + i]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    point = (point << 6) | (next & 0x3F);
  }
  // The smallest code point that needs each length, indexed by length; slot 0 is a filler. C0 80
  // decodes to 0, below 0x80, and so counts as overlong. Surrogates and values above 0x10FFFF are
  // no characters either.
  constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (point < kShortest[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return std::nullopt;
  // The position moves only on success, so a caller that gets nothing must stop, or it would loop
  // on the same byte.
  at += length;
  return point;
}

// What the server refuses in a name besides broken text: control characters, invisible
// formatting marks (the bidirectional overrides among them), private-use characters and
// noncharacters.
bool IsRefused(char32_t point) {
  if (point < 0x20 || (point >= 0x7F && point <= 0x9F)) return true;
  if (point == 0xAD || point == 0x061C || point == 0x180E || point == 0xFEFF) return true;
  if ((point >= 0x200B && point <= 0x200F) || (point >= 0x202A && point <= 0x202E) ||
      (point >= 0x2060 && point <= 0x206F)) {
    return true;
  }
  if ((point >= 0xE000 && point <= 0xF8FF) || point >= 0xF0000) return true;
  // The mask drops the plane and the lowest bit, so the last two code points of every plane match:
  // 0x1FFFF & 0xFFFE is 0xFFFE.
  if ((point >= 0xFDD0 && point <= 0xFDEF) || (point & 0xFFFE) == 0xFFFE) return true;
  return false;
}

// Testing single bytes works on UTF-8, because the bytes of a longer sequence are all 0x80 or
// above and cannot look like a blank.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// One line of a board, all or nothing: a missing member or one of another kind, such as a score of
// 1.5, gives no entry.
std::optional<LeaderboardEntry> EntryOf(const engine::Json& line) {
  if (!line.is_object()) return std::nullopt;
  const auto rank = line.find("rank");
  const auto name = line.find("name");
  const auto score = line.find("score");
  const auto topTile = line.find("topTile");
  if (rank == line.end() || !rank->is_number_integer() || name == line.end() || !name->is_string() ||
      score == line.end() || !score->is_number_integer() || topTile == line.end() || !topTile->is_number_integer()) {
    return std::nullopt;
  }
  return LeaderboardEntry{rank->get<std::int64_t>(), name->get<std::string>(), score->get<std::int64_t>(),
                          topTile->get<std::int64_t>()};
}

// The entries of a board's answer; nothing when it is not one.
std::optional<std::vector<LeaderboardEntry>> EntriesOf(const std::string& text) {
  const auto root = engine::JsonParse(text);
  if (!root || !root->is_object()) return std::nullopt;
  const auto list = root->find("entries");
  if (list == root->end() || !list->is_array()) return std::nullopt;
  std::vector<LeaderboardEntry> entries;
  for (const auto& line : *list) {
    auto entry = EntryOf(line);
    // One bad line rejects the whole answer, whereas an empty array is a valid board without
    // entries.
    if (!entry) return std::nullopt;
    entries.push_back(std::move(*entry));
  }
  return entries;
}

// The server's own words for a refusal, else the request's error.
std::string Reason(const engine::WebRequest& request) {
  if (const auto root = engine::JsonParse(request.Text()); root && root->is_object()) {
    const auto found = root->find("error");
    if (found != root->end() && found->is_string()) return found->get<std::string>();
  }
  // With no error text the status still says something, as in "HTTP 503".
  return request.Error().empty() ? "HTTP " + std::to_string(request.Status()) : request.Error();
}

// Goes through the JSON writer so that a quote or backslash in a name is escaped.
std::string NameBody(const std::string& name) {
  engine::Json body = engine::Json::object();
  body["name"] = name;
  return engine::JsonToText(body);
}

}  // namespace

// The store is used for as long as the client lives and must outlive it. Records left in it by an
// earlier run are queued here and go out through Update.
LeaderboardClient::LeaderboardClient(std::string host, persistence::IDataService& store,
                                     const engine::WebRequest::Options& options)
    : m_Host(std::move(host)), m_Store(store), m_Options(options) {
  LoadStored();
}

// With nothing stored the name is still empty; CleanName refuses that, so a new player gets a
// drawn name, stored at once.
void LeaderboardClient::LoadStored() {
  if (const auto stored = engine::JsonParse(m_Store.GetString(SAVE_PLAYER, "")); stored && stored->is_object()) {
    m_Player.id = JsonTextMember(*stored, "id");
    m_Player.token = JsonTextMember(*stored, "token");
    m_Player.name = JsonTextMember(*stored, "name");
    const auto sent = stored->find("nameSent");
    m_Player.nameSent = sent != stored->end() && sent->is_boolean() && sent->get<bool>();
  }
  // A stored name the server would refuse (an edited store) is drawn again.
  if (!CleanName(m_Player.name)) {
    m_Player.name = DrawName();
    m_Player.nameSent = false;
    StorePlayer();
  }
  if (const auto queue = engine::JsonParse(m_Store.GetString(SAVE_QUEUE, "")); queue && queue->is_array()) {
    for (const auto& record : *queue) {
      if (record.is_string()) m_Queue.push_back(record.get<std::string>());
    }
  }
}

// The queue is left alone, so a game that met the refusal stays at the front and is sent again
// once a new registration has brought a token.
void LeaderboardClient::ForgetRefusedToken() {
  engine::Debug::LogError("leaderboard: the server refused the player's token; registering again");
  m_Player.id.clear();
  m_Player.token.clear();
  StorePlayer();
}

void LeaderboardClient::StorePlayer() {
  engine::Json stored = engine::Json::object();
  stored["id"] = m_Player.id;
  stored["token"] = m_Player.token;
  stored["name"] = m_Player.name;
  stored["nameSent"] = m_Player.nameSent;
  m_Store.SetString(SAVE_PLAYER, engine::JsonToText(stored));
  // A save that fails is the store's to log; what it holds goes with the next save.
  m_Store.Save();
}

// Writes the whole queue each time; it must follow every push and pop, or a restart would lose a
// game or send one twice.
void LeaderboardClient::StoreQueue() {
  engine::Json queue = engine::Json::array();
  for (const std::string& record : m_Queue) queue.push_back(record);
  m_Store.SetString(SAVE_QUEUE, engine::JsonToText(queue));
  m_Store.Save();
}

std::string LeaderboardClient::Url(const std::string& path) const { return ServiceHostsConfig::JoinUrl(m_Host, path); }

// Built for each request, since a new registration changes the token.
std::vector<std::string> LeaderboardClient::AuthHeaders() const {
  return {kJsonType, "Authorization: Bearer " + m_Player.token};
}

// Sends nothing itself: a later Update does. Records go out in the order they came, and the same
// record passed twice is queued twice.
void LeaderboardClient::SubmitRecord(const std::string& record) {
  m_Queue.push_back(record);
  StoreQueue();
}

// For a registered player the callback runs inside this call. Otherwise it hears the outcome of
// the next attempt; on false m_WantRegister stays set, so the attempts go on without it.
void LeaderboardClient::Register(std::function<void(bool)> done) {
  if (m_Player.registered()) {
    if (done) done(true);
    return;
  }
  m_WantRegister = true;
  if (done) m_RegisterWaiters.push_back(std::move(done));
}

// False means the name breaks the rules: nothing changes and the callback does not run. True means
// only that the name is accepted here; the server's verdict comes through the callback.
bool LeaderboardClient::Rename(const std::string& name, std::function<void(bool)> done) {
  const auto cleaned = CleanName(name);
  if (!cleaned) return false;
  if (*cleaned == m_Player.name && m_Player.nameSent) {
    if (done) done(true);
    return true;
  }
  m_Player.name = *cleaned;
  m_Player.nameSent = false;
  StorePlayer();
  // A player who names themselves wants to be on the boards: one not registered yet is
  // registered under the name.
  if (!m_Player.registered()) m_WantRegister = true;
  if (done) m_RenameWaiters.push_back(std::move(done));
  // A rename is worth a try at once, whatever the last failure's wait.
  m_RetryAt = 0.0;
  return true;
}

void LeaderboardClient::RequestDailyBoard(const std::string& day) {
  // A read under way for the same day is left to finish. One for another day is replaced below, so
  // its answer cannot end up under the new day.
  if (m_Board && m_Standing.day == day) return;
  m_Standing.day = day;
  m_Standing.status = DailyStanding::Status::Loading;
  m_Standing.top.clear();
  m_Standing.own.reset();
  StartBoard();
}

// Finished requests are handled before a new call starts, so after a success the next one can
// leave in the same Update, while a failure has already moved m_RetryAt ahead.
void LeaderboardClient::Update(double now) {
  if (m_Board && m_Board->request.IsDone()) FinishBoard();
  if (m_Call && m_Call->request.IsDone()) FinishCall(now);
  if (!m_Call && now >= m_RetryAt) StartNextCall();
}

// Registering comes first because the other calls carry the token it brings. A registered player
// with an unsent name and two queued games sends the name, then each game in a request of its own.
void LeaderboardClient::StartNextCall() {
  const bool needed =
      m_WantRegister || !m_Queue.empty() || !m_RenameWaiters.empty() || (m_Player.registered() && !m_Player.nameSent);
  if (!needed) return;
  if (!m_Player.registered()) {
    m_Call = Call{CallKind::Register, engine::WebRequest::Send("POST", Url("/v1/players"), {kJsonType},
                                                               NameBody(m_Player.name), m_Options)};
    return;
  }
  if (!m_Player.nameSent) {
    m_Call = Call{CallKind::Rename, engine::WebRequest::Send("PATCH", Url("/v1/players/me"), AuthHeaders(),
                                                             NameBody(m_Player.name), m_Options)};
    return;
  }
  if (m_Queue.empty()) return;
  engine::Json body = engine::Json::object();
  // The record is copied, not removed: it leaves the queue only in FinishScore, so a try without
  // an answer loses nothing.
  body["record"] = m_Queue.front();
  m_Call = Call{CallKind::Score, engine::WebRequest::Send("POST", Url("/v1/scores"), AuthHeaders(),
                                                          engine::JsonToText(body), m_Options)};
}

void LeaderboardClient::FinishCall(double now) {
  // Emptied before the answer is handled, so that Update does not finish the same request twice
  // and finds the slot free for the next call.
  const Call call = std::move(*m_Call);
  m_Call.reset();
  const int status = call.request.Status();
  if (IsWorthRetrying(status)) {
    Fail(now, call.kind == CallKind::Score ? "a daily game" : "the player", call.request);
    return;
  }
  switch (call.kind) {
    case CallKind::Register:
      // A refusal is not worth asking again at once (an address that is no leaderboard
      // server refuses every time): the next try waits as after no answer.
      if (!FinishRegister(call.request)) {
        Fail(now, "the player", call.request);
        return;
      }
      break;
    case CallKind::Rename:
      FinishRename(call.request);
      break;
    case CallKind::Score:
      FinishScore(call.request);
      break;
  }
  // The server has answered, so the next failure starts from the shortest wait again and is
  // logged.
  m_RetryDelay = 0.0;
}

// 0 stands for no answer; 429 (too many requests) and the 5xx codes may pass with time. Other
// codes, 401 among them, are left to the Finish methods.
bool LeaderboardClient::IsWorthRetrying(int status) { return status == 0 || status == 429 || status >= 500; }

void LeaderboardClient::Fail(double now, const std::string& what, const engine::WebRequest& request) {
  // Said when the server stops answering, not at every try while it stays away.
  if (m_RetryDelay == 0.0) engine::Debug::Log("leaderboard: " + what + " waits for the server: " + Reason(request));
  // The wait doubles with each failure in a row: the first wait, twice that, four times that, up
  // to kLastRetrySeconds.
  m_RetryDelay = m_RetryDelay == 0.0 ? kFirstRetrySeconds : std::min(m_RetryDelay * 2.0, kLastRetrySeconds);
  m_RetryAt = now + m_RetryDelay;
  // Callers hear of the failure now instead of waiting through the retries.
  CompleteWaiters(m_RenameWaiters, false);
  if (!m_Player.registered()) CompleteWaiters(m_RegisterWaiters, false);
}

// The list is moved out before the callbacks run, so one that calls Register or Rename again adds
// to a fresh list and does not disturb this loop.
void LeaderboardClient::CompleteWaiters(std::vector<std::function<void(bool)>>& waiters, bool result) {
  std::vector<std::function<void(bool)>> called = std::move(waiters);
  waiters.clear();
  for (auto& done : called) done(result);
}

// Only a 201 can fill in the id and token. False tells FinishCall to wait before the next try,
// which then carries the newly drawn name.
bool LeaderboardClient::FinishRegister(const engine::WebRequest& request) {
  const auto answer = engine::JsonParse(request.Text());
  if (request.Status() == 201 && answer && answer->is_object()) {
    m_Player.id = JsonTextMember(*answer, "id");
    m_Player.token = JsonTextMember(*answer, "token");
  }
  if (!m_Player.registered()) {
    // The name was refused (the server's rules have changed) or the answer makes no
    // sense: a drawn name is always taken.
    if (m_RetryDelay == 0.0)
      engine::Debug::LogError("leaderboard: the server did not register '" + m_Player.name + "': " + Reason(request));
    m_Player.name = DrawName();
    StorePlayer();
    CompleteWaiters(m_RegisterWaiters, false);
    return false;
  }
  m_Player.nameSent = true;
  m_WantRegister = false;
  StorePlayer();
  CompleteWaiters(m_RegisterWaiters, true);
  CompleteWaiters(m_RenameWaiters, true);
  return true;
}

void LeaderboardClient::FinishRename(const engine::WebRequest& request) {
  const int status = request.Status();
  if (status == 401) {
    ForgetRefusedToken();
    return;
  }
  if (status < 200 || status >= 300) {
    engine::Debug::LogError("leaderboard: the server refused the name '" + m_Player.name + "': " + Reason(request));
  }
  // Taken, or refused for good: either way it is not sent again.
  m_Player.nameSent = true;
  StorePlayer();
  CompleteWaiters(m_RenameWaiters, status >= 200 && status < 300);
}

void LeaderboardClient::FinishScore(const engine::WebRequest& request) {
  const int status = request.Status();
  if (status == 401) {
    ForgetRefusedToken();
    return;
  }
  if (status != 200 && status != 201) {
    // Refused for good (a record that does not replay, another day's board...): sending
    // it again would be refused again.
    engine::Debug::LogError("leaderboard: the server refused a daily game (" + std::to_string(status) +
                            "): " + Reason(request));
  }
  // The front is still the record that was sent, as new ones join at the back. A refused record
  // goes too, or it would block all those behind it.
  m_Queue.pop_front();
  StoreQueue();
  // The board on show gains the game just taken.
  if (!m_Standing.day.empty() && m_Standing.status != DailyStanding::Status::NoServer)
    RequestDailyBoard(m_Standing.day);
}

// The first of two reads, marked false for FinishBoard. The day goes into the path as it stands.
void LeaderboardClient::StartBoard() {
  const std::string path = "/v1/leaderboards/daily/" + m_Standing.day + "?limit=" + std::to_string(kTopLines);
  m_Board = BoardRead{false, engine::WebRequest::Get(Url(path), m_Options)};
}

void LeaderboardClient::FinishBoard() {
  const BoardRead read = std::move(*m_Board);
  m_Board.reset();
  const int status = read.request.Status();
  // Any status but 200 and an unreadable body both end as nothing, so the steps below need only
  // one test.
  const auto entries = status == 200 ? EntriesOf(read.request.Text()) : std::nullopt;
  // The player's own line; a 404 says the player has no game on the board yet, and a
  // failure here still leaves the top to show.
  if (read.own) {
    if (entries && !entries->empty()) m_Standing.own = entries->front();
    m_Standing.status = DailyStanding::Status::Ready;
    return;
  }
  if (!entries) {
    engine::Debug::Log("leaderboard: the day's board could not be read: " + Reason(read.request));
    m_Standing.status = DailyStanding::Status::Offline;
    return;
  }
  m_Standing.top = *entries;
  if (!m_Player.registered()) {
    m_Standing.status = DailyStanding::Status::Ready;
    return;
  }
  // The second read asks for a single line around the player's id. Until it is answered the status
  // stays Loading, although the top is already filled.
  const std::string path = "/v1/leaderboards/daily/" + m_Standing.day + "?limit=1&around=" + m_Player.id;
  m_Board = BoardRead{true, engine::WebRequest::Get(Url(path), m_Options)};
}

// Trims blanks at both ends, then checks each code point; nothing means the name is refused. A
// space inside stays, but a tab inside is refused as a control character.
std::optional<std::string> LeaderboardClient::CleanName(const std::string& text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  std::string name = text.substr(begin, end - begin);
  // Counted in code points, not bytes: a four-letter name with one accented letter encoded in two
  // bytes has length 4.
  std::size_t length = 0;
  for (std::size_t at = 0; at < name.size();) {
    const auto point = NextCodePoint(name, at);
    if (!point || IsRefused(*point)) return std::nullopt;
    ++length;
  }
  if (length == 0 || length > kMaxNameLength) return std::nullopt;
  return name;
}

// Padded to four digits: 42 gives "Player 0042", whose 11 characters and terminator fit the
// buffer. Nothing here keeps two players from drawing the same name.
std::string LeaderboardClient::DrawName() {
  char text[16];
  std::snprintf(text, sizeof text, "Player %04d", engine::Random::Range(0, 10000));
  return text;
}

}  // namespace services
