// numrise-server: the leaderboard server. It plays every game record it is sent again
// with the game's own rules before a score goes on a board (docs/SERVER.md).
#include <pthread.h>
#include <signal.h>

#include <cstdio>
#include <exception>
#include <memory>
#include <thread>
#include <variant>

#include "server/HttpServer.h"
#include "server/LeaderboardApi.h"
#include "server/ScoreStore.h"
#include "server/ServerOptions.h"
#include "server/SqlDatabase.h"

int main(int argc, char** argv) {
  const auto parsed = server::ServerOptions::Parse(std::vector<std::string>(argv + 1, argv + argc));
  if (const auto* bad = std::get_if<std::string>(&parsed)) {
    std::fprintf(stderr, "numrise-server: %s\n%s", bad->c_str(), server::ServerOptions::Usage().c_str());
    return 2;
  }
  const server::ServerOptions& options = std::get<server::ServerOptions>(parsed);
  if (options.help) {
    std::fputs(server::ServerOptions::Usage().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("numrise-server %s\n", NUMRISE_VERSION);
    return 0;
  }

  // The signals that stop the server are taken by this thread alone, in sigwait below;
  // the threads started after this inherit the mask.
  sigset_t stopping;
  sigemptyset(&stopping);
  sigaddset(&stopping, SIGINT);
  sigaddset(&stopping, SIGTERM);
  sigaddset(&stopping, SIGHUP);
  pthread_sigmask(SIG_BLOCK, &stopping, nullptr);
  // A client that goes away while an answer is written is no reason to stop.
  signal(SIGPIPE, SIG_IGN);

  const int threads = options.threads > 0 ? options.threads : std::max(2u, std::thread::hardware_concurrency());
  try {
    const std::unique_ptr<server::SqlDatabase> database = server::SqlDatabase::Open(options.database, threads);
    server::ScoreStore store(*database);
    server::LeaderboardApi::Settings settings;
    settings.allowedOrigins = options.allowedOrigins;
    settings.trustProxy = options.trustProxy;
    server::LeaderboardApi api(store, settings);
    server::HttpServer::Settings http;
    http.host = options.host;
    http.port = options.port;
    http.threads = threads;
    server::HttpServer httpServer(http, [&api](const server::HttpRequest& request) { return api.Handle(request); });
    httpServer.Start();
    std::printf("numrise-server: listening on %s:%u, scores in %s\n", options.host.c_str(),
                static_cast<unsigned>(httpServer.port()), database->Describe().c_str());
    std::fflush(stdout);
    int signal = 0;
    sigwait(&stopping, &signal);
    httpServer.Stop();
    std::printf("numrise-server: stopped\n");
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "numrise-server: %s\n", failure.what());
    return 1;
  }
  return 0;
}
