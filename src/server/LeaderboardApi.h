#pragma once
#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "server/HttpRequest.h"
#include "server/HttpResponse.h"
#include "server/LeaderboardKey.h"
#include "server/RateLimiter.h"
#include "server/ScoreStore.h"

namespace server {

// The API under /v1 (docs/SERVER.md): players, the daily board, scores that are played
// again before they count, and the boards. Answers are JSON; every error is
// {"error": "..."}. Called from many threads at once.
class LeaderboardApi {
 public:
  struct Settings {
    // Origins whose pages may call the API from a browser ("*" for any).
    std::vector<std::string> allowedOrigins;
    // Count a loopback peer's X-Forwarded-For as the client (behind a reverse proxy).
    bool trustProxy = false;
    RateLimiter::Rule newPlayersPerAddress{10, 10.0 / 3600};
    RateLimiter::Rule scoresPerPlayer{10, 1.0 / 6};
    RateLimiter::Rule scoresPerAddress{60, 1};
    RateLimiter::Rule requestsPerAddress{240, 20};
    // The wall clock; the server's date is its day in UTC.
    std::function<std::chrono::system_clock::time_point()> now = [] { return std::chrono::system_clock::now(); };
  };

  static constexpr std::int64_t kDefaultLimit = 10;
  static constexpr std::int64_t kMaxLimit = 100;

  LeaderboardApi(ScoreStore& store, Settings settings);

  HttpResponse Handle(const HttpRequest& request);

 private:
  HttpResponse Route(const HttpRequest& request, const std::string& address);
  HttpResponse AddPlayer(const HttpRequest& request, const std::string& address);
  HttpResponse RenamePlayer(const HttpRequest& request);
  HttpResponse Daily(std::string_view day);
  HttpResponse AddScore(const HttpRequest& request, const std::string& address);
  HttpResponse Board(const HttpRequest& request, const LeaderboardKey& board);
  HttpResponse Health();
  // The player a request's Authorization names, when its token checks out.
  std::optional<std::string> Authorized(const HttpRequest& request);

  void AddCorsHeaders(const HttpRequest& request, HttpResponse& response) const;
  HttpResponse Preflight() const;
  // 429 with Retry-After when the key has used its share; nothing when it may go on.
  std::optional<HttpResponse> Limited(RateLimiter& limiter, const std::string& key, std::string_view who);
  // The database failed: the request is answered 503 and the failure logged (at most
  // once a second, so that an outage does not flood the log).
  HttpResponse Unavailable(const std::exception& failure);
  std::int64_t NowMicros() const;

  ScoreStore& m_Store;
  Settings m_Settings;
  RateLimiter m_NewPlayers;
  RateLimiter m_ScoresByPlayer;
  RateLimiter m_ScoresByAddress;
  RateLimiter m_Requests;
  std::atomic<std::int64_t> m_LastLogged{0};
};

}  // namespace server
