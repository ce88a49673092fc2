// What the leaderboard server takes on this machine, over loopback HTTP with keep-alive
// connections: verified submissions of 200-move daily games a second (each one parsed,
// played again by the rules, stored and ranked), and the time of a rank query (a
// player's window on a board of a million entries) at the median and the 99th
// percentile. It measures and prints; it never fails on a number.
//
//   server_bench [--entries N] [--database URL]
//
// The database is a SQLite file in a temporary folder, or the URL given; with
// --database env it is the PostgreSQL that tests/server/with_postgresql.sh started:
//   tests/server/with_postgresql.sh --durable build-bench/bench/server_bench --database env
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "board/CalendarDay.h"
#include "board/DailyBoard.h"
#include "board/RulesGame.h"
#include "engine/core/RandomStream.h"
#include "engine/io/Json.h"
#include "server/HttpServer.h"
#include "server/LeaderboardApi.h"
#include "server/ScoreStore.h"
#include "server/SqlDatabase.h"

namespace {

using Clock = std::chrono::steady_clock;
using board::CalendarDay;

// The counts fix the load: 3000 players with 2 games each make 6000 submissions, drawn from 400
// distinct records, so each record is played again by the server about 15 times.
constexpr int kRecords = 400;
constexpr int kPlayers = 3000;
constexpr int kGamesPerPlayer = 2;
constexpr int kRankQueries = 4000;

// A player who merges the smallest numbers first, choosing among them by `style`.
board::GameRecord CarefulGame(const CalendarDay& day, std::uint64_t style) {
  // The same day and style give the same record, since the header comes from the day and the
  // choices come from a stream seeded with the style.
  board::GameRecord record = board::DailyBoard::Header(day);
  board::RulesGame game(record);
  engine::RandomStream choice(style);
  while (game.state() == board::GameState::PLAY) {
    const auto& numbers = game.numbers();
    std::vector<board::RecordAction> taps;
    std::int32_t least = INT32_MAX;
    for (std::int32_t r = 0; r < numbers.rows(); ++r) {
      for (std::int32_t c = 0; c < numbers.cols(); ++c) {
        const std::int32_t n = numbers(r, c);
        // A tile can merge when a neighbour above, below, left or right holds the same number. The
        // bounds test stands before each read, so edge tiles never look outside the grid.
        const bool merges = (r + 1 < numbers.rows() && numbers(r + 1, c) == n) ||
                            (c + 1 < numbers.cols() && numbers(r, c + 1) == n) || (r > 0 && numbers(r - 1, c) == n) ||
                            (c > 0 && numbers(r, c - 1) == n);
        // `taps` holds only mergeable tiles with the least number met so far. If the scan meets
        // mergeable tiles 3, 2, 2, the first 2 clears the 3 and both 2s remain as candidates.
        if (!merges || n > least) continue;
        if (n < least) taps.clear();
        least = n;
        taps.push_back(board::RecordAction::Tap(r, c));
      }
    }
    // No pair is left to merge, so the game stops here even if its state is still PLAY; Below is
    // therefore never asked to choose from an empty list.
    if (taps.empty()) break;
    const board::RecordAction tap = taps[choice.Below(static_cast<std::uint32_t>(taps.size()))];
    game.Apply(tap);
    record.actions.push_back(tap);
  }
  return record;
}

// Nearest-rank percentile without interpolation, sorted on a copy so the caller's order stays.
// With 100 values, 0.5 reads index 50 and 0.99 reads index 99, the largest; the clamp keeps p = 1
// inside the list. An empty list gives 0.
double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, static_cast<std::size_t>(p * static_cast<double>(values.size())))];
}

// One keep-alive HTTP/1.1 connection to 127.0.0.1.
class Connection {
 public:
  // The object owns its socket and closes it when destroyed, so it must not be copied: the copy
  // would close the same descriptor again. A refused connection ends the whole benchmark, as no
  // figure would mean anything without the server.
  explicit Connection(std::uint16_t port) : m_Socket(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const int one = 1;
    // Without TCP_NODELAY the kernel may hold back a small segment until earlier data is
    // acknowledged, and that wait would show up in the latencies.
    setsockopt(m_Socket, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    if (connect(m_Socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
      std::perror("connect");
      std::exit(1);
    }
  }
  ~Connection() { close(m_Socket); }

  // The status and body of one request.
  std::pair<int, std::string> Send(const std::string& method, const std::string& path, const std::string& body,
                                   const std::string& token = {}) {
    // The connection stays open after the answer, so the server can tell where a POST body ends
    // only by its Content-Length. GET requests are sent with an empty body and no length.
    std::string request = method + " " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    if (!token.empty()) request += "Authorization: Bearer " + token + "\r\n";
    if (method == "POST") request += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    request += "\r\n" + body;
    // send may take only part of the request, so the loop goes on from the first unsent byte.
    // MSG_NOSIGNAL turns a closed connection into an error return instead of a SIGPIPE that would
    // kill the process. Failure is reported as status 0, which no HTTP answer carries.
    for (std::size_t sent = 0; sent < request.size();) {
      const ssize_t n = send(m_Socket, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return {0, ""};
      sent += static_cast<std::size_t>(n);
    }
    // The buffer is examined before each recv, so bytes already received are used first, and an
    // answer that arrives in several pieces is tried again after every piece.
    for (;;) {
      const std::size_t end = m_Buffer.find("\r\n\r\n");
      if (end != std::string::npos) {
        const std::size_t length_at = m_Buffer.find("Content-Length: ");
        // The 16 skips "Content-Length: " itself, and stoul stops at the line's end. When the
        // header is missing, find gives npos, which is not below `end`, so the body counts as
        // empty. The name is matched with exactly this spelling and case.
        const std::size_t length = length_at < end ? std::stoul(m_Buffer.substr(length_at + 16)) : 0;
        // The 4 is the blank line's "\r\n\r\n". A header that ends at 120 with a length of 50
        // needs 174 bytes in the buffer before the answer is complete.
        if (m_Buffer.size() >= end + 4 + length) {
          // "HTTP/1.1 " takes nine characters, so the three digits of the status start at index 9.
          const int status = std::stoi(m_Buffer.substr(9, 3));
          std::string answer = m_Buffer.substr(end + 4, length);
          // Only this answer is removed; whatever follows it stays in the buffer as the start of
          // the next one.
          m_Buffer.erase(0, end + 4 + length);
          return {status, answer};
        }
      }
      char chunk[8192];
      const ssize_t got = recv(m_Socket, chunk, sizeof chunk, 0);
      if (got <= 0) return {0, ""};
      m_Buffer.append(chunk, static_cast<std::size_t>(got));
    }
  }

 private:
  int m_Socket;
  std::string m_Buffer;
};

// Runs work(thread, index) for index 0 .. count-1 spread over `threads` threads, and
// answers the seconds it took.
template <class Work>
double RunSpread(int threads, int count, Work work) {
  // The shared counter hands out each index once, and a faster thread simply takes more of them.
  // `work` runs on several threads at the same time, so it must guard what it shares or keep it
  // apart by thread number or index.
  std::atomic<int> next{0};
  const auto start = Clock::now();
  std::vector<std::thread> running;
  for (int t = 0; t < threads; ++t) {
    running.emplace_back([&, t] {
      for (int i = next++; i < count; i = next++) work(t, i);
    });
  }
  // The threads refer to `next` and `work` on this stack frame, so all must end before the return.
  // Their thread_local objects end with them: each RunSpread call opens new connections, and the
  // time for that is part of the seconds answered, though not of the single latencies.
  for (std::thread& thread : running) thread.join();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// A million entries on one day's board, written straight into the tables in batches,
// with scores drawn from those of played games (so the ties are a real board's).
void LoadBoard(server::SqlDatabase& database, const CalendarDay& day, int entries, const std::vector<int>& scores,
               std::vector<std::string>& players) {
  // The rows go in without the store's own submission path, so this function must itself keep the
  // entries, the count per score and the count per band in agreement.
  const std::string board = "d:" + day.Text();
  engine::RandomStream random(99);
  constexpr int kBatch = 200;
  std::string playersSql = "INSERT INTO players (id, name, secret_hash, created_at) VALUES ";
  std::string entriesSql = "INSERT INTO entries (board, player_id, score, top_tile, game_id) VALUES ";
  for (int i = 0; i < kBatch; ++i) {
    const int p = i * 4;
    // Each player row takes four numbered parameters: row 0 uses ?1 to ?4, row 1 uses ?5 to ?8,
    // and the last of the 200 ends at ?800.
    playersSql += (i ? "," : "") + ("(?" + std::to_string(p + 1) + ", ?" + std::to_string(p + 2) + ", ?" +
                                    std::to_string(p + 3) + ", ?" + std::to_string(p + 4) + ")");
    const int e = i * 4;
    // The entry rows share one parameter for the board, ?801, placed after the 800 values of the
    // rows. Row 1 reads (?801, ?5, ?6, ?7, ?8).
    entriesSql +=
        (i ? "," : "") + ("(?" + std::to_string(kBatch * 4 + 1) + ", ?" + std::to_string(e + 1) + ", ?" +
                          std::to_string(e + 2) + ", ?" + std::to_string(e + 3) + ", ?" + std::to_string(e + 4) + ")");
  }
  const server::SqlStatement addPlayers = {"bench_players", playersSql};
  const server::SqlStatement addEntries = {"bench_entries", entriesSql};
  std::map<std::int64_t, std::int64_t> scoreCounts;
  std::map<std::int64_t, std::int64_t> bandCounts;
  database.Transact(true, [&](server::SqlConnection& connection) {
    // Both statements are built for exactly 200 rows, so only whole batches are written and a
    // count that is not a multiple of 200 is rounded up.
    for (int first = 0; first < entries; first += kBatch) {
      std::vector<std::string> ids(kBatch);
      std::vector<std::string> names(kBatch);
      std::vector<std::int64_t> drawn(kBatch);
      for (int i = 0; i < kBatch; ++i) {
        char id[40];
        // The id is the letter b and 31 digits padded with zeros, 32 characters in all, unique
        // because first + i never repeats.
        std::snprintf(id, sizeof id, "b%031d", first + i);
        ids[i] = id;
        names[i] = "Player " + std::to_string(first + i);
        drawn[i] = scores[random.Below(static_cast<std::uint32_t>(scores.size()))];
        ++scoreCounts[drawn[i]];
        // Integer division puts a score into its band: band k holds the scores from k * kBandWidth
        // up to, but not including, (k + 1) * kBandWidth.
        ++bandCounts[drawn[i] / server::ScoreStore::kBandWidth];
        // The first 100000 ids are enough to pick queries from. Their scores are drawn at random
        // like the others, so they are spread over the whole ranking.
        if (players.size() < 100000) players.push_back(ids[i]);
      }
      // The statements take their values as one list: players, then entries.
      std::vector<server::SqlParam> playerParams;
      std::vector<server::SqlParam> entryParams;
      for (int i = 0; i < kBatch; ++i) {
        // The order of the values must follow the column lists above: id, name, secret_hash,
        // created_at here, and player, score, top_tile, game_id for the entries. The top tile is a
        // filler from 5 to 9 worked out from the score.
        playerParams.insert(playerParams.end(), {ids[i], names[i], std::string_view("x"), std::int64_t{0}});
        entryParams.insert(entryParams.end(),
                           {ids[i], drawn[i], std::int64_t{5 + drawn[i] % 5}, std::int64_t{first + i + 1}});
      }
      // The board must be added last, after the 4 * 200 row values, to land on ?801.
      entryParams.push_back(board);
      connection.Run(addPlayers, playerParams);
      connection.Run(addEntries, entryParams);
    }
    const server::SqlStatement countScore = {"bench_count_score",
                                             "INSERT INTO score_counts (board, score, entries) VALUES (?1, ?2, ?3)"};
    const server::SqlStatement countBand = {"bench_count_band",
                                            "INSERT INTO band_counts (board, band, entries) VALUES (?1, ?2, ?3)"};
    // The totals are known only after the last batch. They are written in the same transaction as
    // the entries, one row for each distinct score and band.
    for (const auto& [score, count] : scoreCounts) connection.Run(countScore, {board, score, count});
    for (const auto& [band, count] : bandCounts) connection.Run(countBand, {board, band, count});
  });
}

}  // namespace

// The phases run in a fixed order: make the records, start the server, register players, time the
// submissions, load the big board, time the rank queries, then time submissions to that board.
// Players come first because every submission needs a token, and the loading needs the scores of
// the games made at the start.
int main(int argc, char** argv) {
  int entries = 1000000;
  std::string url;
  // Options are read as name and value pairs. A last name without a value is ignored, and an
  // unknown name is skipped along with its value.
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--entries") entries = std::atoi(argv[i + 1]);
    if (option == "--database") url = argv[i + 1];
  }
  // If the variable is not set, the URL becomes empty and the run falls back to the temporary
  // SQLite file.
  if (url == "env") url = std::getenv("NUMRISE_TEST_POSTGRESQL") ? std::getenv("NUMRISE_TEST_POSTGRESQL") : "";
  std::string folder;
  // `folder` is filled only when this run creates it, and the clean-up at the end relies on that.
  if (url.empty()) {
    folder = (std::filesystem::temp_directory_path() / "numrise-server-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) return 1;
    url = "sqlite:" + folder + "/bench.sqlite";
  }
  // hardware_concurrency may answer 0 when it does not know, so at least two threads are used.
  const int threads = static_cast<int>(std::max(2u, std::thread::hardware_concurrency()));
  const CalendarDay today{2025, 5, 20};
  const CalendarDay yesterday{2025, 5, 19};

  std::fprintf(stderr, "making %d records of 200-move games ...\n", kRecords);
  std::vector<std::string> records;
  std::vector<int> scores;
  double moves = 0;
  // The loop tries style after style until 400 games have between 190 and 210 moves. Every game's
  // score is kept, even when its length rules the game out, so the big board draws on a wider
  // range of scores than the submitted games have.
  for (std::uint64_t style = 0; records.size() < kRecords; ++style) {
    const board::GameRecord record = CarefulGame(today, style);
    const auto end = std::get<board::RulesGame>(board::RulesGame::Replay(record));
    scores.push_back(end.score());
    if (end.moves() < 190 || end.moves() > 210) continue;
    records.push_back(record.Text());
    moves += end.moves();
  }
  moves /= kRecords;

  const std::unique_ptr<server::SqlDatabase> database = server::SqlDatabase::Open(url, threads);
  server::ScoreStore store(*database);
  server::LeaderboardApi::Settings settings;
  // Every client comes from the same loopback address, so ordinary limits would measure the
  // limiter instead of the work behind it.
  const server::RateLimiter::Rule unlimited{1e9, 1e9};
  settings.newPlayersPerAddress = settings.scoresPerPlayer = settings.scoresPerAddress = settings.requestsPerAddress =
      unlimited;
  // The API's clock is fixed at noon UTC of `today`, so the daily games belong to the server's
  // current day whenever the benchmark is run.
  settings.now = [] { return std::chrono::system_clock::time_point(std::chrono::seconds(1747742400)); };
  server::LeaderboardApi api(store, settings);
  server::HttpServer::Settings http;
  // Port 0 lets the system pick a free port, which is why the number is read back only after
  // Start.
  http.port = 0;
  http.threads = threads;
  server::HttpServer httpServer(http, [&api](const server::HttpRequest& request) { return api.Handle(request); });
  httpServer.Start();
  const std::uint16_t port = httpServer.port();

  // Players, then every player's games: the first of each counts, the second is practice.
  std::vector<std::string> tokens(kPlayers);
  RunSpread(threads, kPlayers, [&](int, int i) {
    // Each thread opens its connection at its first index and keeps it for the rest, which is what
    // makes these keep-alive measurements.
    thread_local Connection connection(port);
    const auto [status, body] =
        connection.Send("POST", "/v1/players", "{\"name\":\"Bench " + std::to_string(i) + "\"}");
    tokens[static_cast<std::size_t>(i)] = engine::JsonParse(body).value()["token"].get<std::string>();
  });
  const int clients = threads;
  // One list per client thread lets them all append without a lock that would disturb the timing.
  std::vector<std::vector<double>> latencies(static_cast<std::size_t>(clients));
  std::atomic<int> refused{0};
  const int submissions = kPlayers * kGamesPerPlayer;
  std::fprintf(stderr, "sending %d games from %d connections ...\n", submissions, clients);
  const double seconds = RunSpread(clients, submissions, [&](int client, int i) {
    thread_local Connection connection(port);
    const int player = i % kPlayers;
    // The second round shifts by one record, so a player never sends the same game twice: player
    // 401 sends record 1 at i = 401 and record 2 at i = 3401.
    const std::string& record = records[static_cast<std::size_t>((player + i / kPlayers) % kRecords)];
    const auto start = Clock::now();
    const auto [status, body] = connection.Send("POST", "/v1/scores", "{\"record\":\"" + record + "\"}",
                                                tokens[static_cast<std::size_t>(player)]);
    latencies[static_cast<std::size_t>(client)].push_back(
        std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    // A broken connection gives status 0 and so counts as refused too. Its time stays among the
    // latencies.
    if (status != 201) ++refused;
  });
  std::vector<double> submitMs;
  for (const auto& list : latencies) submitMs.insert(submitMs.end(), list.begin(), list.end());

  std::fprintf(stderr, "loading %d entries on one day's board ...\n", entries);
  std::vector<std::string> loaded;
  const auto loadStart = Clock::now();
  // The big board is another day's, so the submissions just timed are not on it, and they were
  // ranked before its rows existed.
  LoadBoard(*database, yesterday, entries, scores, loaded);
  const double loadSeconds = std::chrono::duration<double>(Clock::now() - loadStart).count();

  // The store's rank query alone, then the same through HTTP from several connections.
  engine::RandomStream pick(5);
  std::vector<double> storeMs;
  for (int i = 0; i < kRankQueries; ++i) {
    const std::string& player = loaded[pick.Below(static_cast<std::uint32_t>(loaded.size()))];
    const auto start = Clock::now();
    store.Around(server::LeaderboardKey::Daily(yesterday), player, 10);
    storeMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  // One connection asking in turn, then four at once.
  std::vector<double> httpAloneMs;
  {
    Connection connection(port);
    for (int i = 0; i < kRankQueries; ++i) {
      // The step 7919 shares no factor with 100000, so with a full list the 4000 queries ask for
      // 4000 different players: i = 13 gives 102947, hence index 2947. The four-connection run
      // below uses the same formula, so both ask about the same players.
      const std::string& player = loaded[(static_cast<std::size_t>(i) * 7919) % loaded.size()];
      const auto start = Clock::now();
      connection.Send("GET", "/v1/leaderboards/daily/" + yesterday.Text() + "?limit=10&around=" + player, "");
      httpAloneMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
  }
  constexpr int kRankClients = 4;
  std::vector<std::vector<double>> httpLatencies(kRankClients);
  const double rankSeconds = RunSpread(kRankClients, kRankQueries, [&](int client, int i) {
    thread_local Connection connection(port);
    const std::string& player = loaded[(static_cast<std::size_t>(i) * 7919) % loaded.size()];
    const auto start = Clock::now();
    connection.Send("GET", "/v1/leaderboards/daily/" + yesterday.Text() + "?limit=10&around=" + player, "");
    httpLatencies[static_cast<std::size_t>(client)].push_back(
        std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  });
  std::vector<double> httpMs;
  for (const auto& list : httpLatencies) httpMs.insert(httpMs.end(), list.begin(), list.end());
  // Submissions whose rank is found on the million-entry board.
  std::vector<double> bigSubmitMs;
  const int bigSubmissions = std::min(kPlayers, 2000);
  RunSpread(clients, bigSubmissions, [&](int, int i) {
    thread_local Connection connection(port);
    // The game is made before the clock starts, so its cost stays out of the latency. The index
    // serves as both style and player, which gives each of the 2000 players one game on this
    // board.
    const board::GameRecord record = CarefulGame(yesterday, static_cast<std::uint64_t>(i));
    const auto start = Clock::now();
    connection.Send("POST", "/v1/scores", "{\"record\":\"" + record.Text() + "\"}",
                    tokens[static_cast<std::size_t>(i)]);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    // Here all threads append to one list, so a mutex guards it. It is taken after the time has
    // been read, so waiting for it is not measured.
    static std::mutex mutex;
    const std::lock_guard lock(mutex);
    bigSubmitMs.push_back(ms);
  });
  // Every client connection is closed by now: the RunSpread threads have ended and the single
  // connection's block has been left.
  httpServer.Stop();

  const std::string where = database->Describe();
  double load[3] = {0, 0, 0};
  // The array starts at zero, so a system that cannot tell its load prints 0.0. Only the first
  // value, the one-minute average, is used.
  getloadavg(load, 3);
  std::printf("numrise-server benchmark, %s, %d threads, loopback HTTP with keep-alive (load average %.1f)\n",
              where.c_str(), threads, load[0]);
  std::printf(
      "  verified submissions of %.0f-move games: %.0f a second (%d in %.2f s from %d connections, %d refused)\n",
      moves, submissions / seconds, submissions, seconds, clients, refused.load());
  std::printf("    latency: median %.2f ms, p99 %.2f ms\n", Percentile(submitMs, 0.5), Percentile(submitMs, 0.99));
  std::printf("  a board of %d entries (loaded in %.1f s):\n", entries, loadSeconds);
  std::printf("    rank and window of 10 (the store): median %.3f ms, p99 %.3f ms\n", Percentile(storeMs, 0.5),
              Percentile(storeMs, 0.99));
  std::printf("    the same over HTTP, one connection: median %.3f ms, p99 %.3f ms\n", Percentile(httpAloneMs, 0.5),
              Percentile(httpAloneMs, 0.99));
  std::printf("    the same over HTTP, %d connections at once: median %.3f ms, p99 %.3f ms, %.0f a second\n",
              kRankClients, Percentile(httpMs, 0.5), Percentile(httpMs, 0.99), kRankQueries / rankSeconds);
  std::printf("    a submission ranked on it: median %.2f ms, p99 %.2f ms\n", Percentile(bigSubmitMs, 0.5),
              Percentile(bigSubmitMs, 0.99));

  // The same figures follow as JSON for programs to read. Progress messages go to stderr, so
  // stdout carries only the report and this object.
  engine::Json json = engine::Json::object();
  json["database"] = where;
  json["threads"] = threads;
  json["loadAverage"] = load[0];
  json["movesPerGame"] = moves;
  json["submissionsPerSecond"] = submissions / seconds;
  json["submitMs"] = {{"median", Percentile(submitMs, 0.5)}, {"p99", Percentile(submitMs, 0.99)}};
  json["entries"] = entries;
  json["rankStoreMs"] = {{"median", Percentile(storeMs, 0.5)}, {"p99", Percentile(storeMs, 0.99)}};
  json["rankHttpOneConnectionMs"] = {{"median", Percentile(httpAloneMs, 0.5)}, {"p99", Percentile(httpAloneMs, 0.99)}};
  json["rankHttpFourConnectionsMs"] = {{"median", Percentile(httpMs, 0.5)}, {"p99", Percentile(httpMs, 0.99)}};
  json["submitOnBigBoardMs"] = {{"median", Percentile(bigSubmitMs, 0.5)}, {"p99", Percentile(bigSubmitMs, 0.99)}};
  std::printf("%s\n", engine::JsonToText(json).c_str());
  // Only a folder made by this run is removed; a database given by URL keeps its rows. The SQLite
  // file may still be open here, which POSIX allows when a file is unlinked.
  if (!folder.empty()) std::filesystem::remove_all(folder);
  return 0;
}
