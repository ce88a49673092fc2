/*
 * Runs a LeaderboardApi behind an HttpServer for each test and talks to it over HTTP. A request
 * goes from the client to a server thread, whose handler passes it to the API, which works on the
 * store opened by the base fixture. Start can be called again within a test to change the
 * settings; it replaces API, server and client but keeps the store and its data.
 */
#pragma once
#include <atomic>
#include <chrono>
#include <memory>
#include <string>

#include "HttpClient.h"
#include "StoreFixture.h"
#include "server/HttpServer.h"
#include "server/LeaderboardApi.h"

namespace server_test {

// The real server on a free port of 127.0.0.1, over the test's own database (SQLite or
// PostgreSQL), with its clock at noon UTC of 2025-05-20 and a request time-out of one
// second.
class ApiFixture : public StoreFixture {
 protected:
  static constexpr std::int64_t kNoon = 1747742400;  // 2025-05-20T12:00:00Z
  static constexpr std::chrono::milliseconds kRequestTimeout{1000};
  static constexpr int kThreads = 4;

  void SetUp() override {
    StoreFixture::SetUp();
    // A skip in the base SetUp returns only from that function, so it has to be asked for here
    // before anything is started on the store.
    if (IsSkipped()) return;
    Start(Settings());
  }
  void TearDown() override {
    // The order matters: the server's handler uses the API, and the API refers to the store.
    m_Server.reset();
    m_Api.reset();
    StoreFixture::TearDown();
  }

  server::LeaderboardApi::Settings Settings() {
    server::LeaderboardApi::Settings settings;
    settings.allowedOrigins = {"https://play.numrise.example"};
    // Read at each call, so a test can move the server's time by setting m_Now, which is atomic
    // because server threads read it.
    settings.now = [this] { return std::chrono::system_clock::time_point(std::chrono::seconds(m_Now.load())); };
    return settings;
  }

  // A server with other settings in place of the one running.
  void Start(server::LeaderboardApi::Settings settings) {
    // The old server goes first, as its handler reaches the API through m_Api, which the next line
    // replaces.
    m_Server.reset();
    m_Api = std::make_unique<server::LeaderboardApi>(*m_Store, std::move(settings));
    server::HttpServer::Settings http;
    // Port 0 lets the system pick a free one; port() is asked for it after Start.
    http.port = 0;
    http.threads = kThreads;
    http.requestTimeout = kRequestTimeout;
    m_Server = std::make_unique<server::HttpServer>(
        http, [this](const server::HttpRequest& request) { return m_Api->Handle(request); });
    m_Server->Start();
    m_Client = std::make_unique<HttpClient>(m_Server->port());
  }

  const HttpClient& client() const { return *m_Client; }

  struct NewPlayer {
    std::string id;
    std::string token;
  };
  NewPlayer AddPlayer(const std::string& name) {
    const HttpReply reply = client().Post("/v1/players", {{"name", name}});
    EXPECT_EQ(reply.status, 201) << reply.body;
    const engine::Json json = reply.Json();
    // A failed registration is reported above and gives empty strings, so callers do not read
    // missing members.
    if (reply.status != 201) return {};
    return {json.at("id").get<std::string>(), json.at("token").get<std::string>()};
  }
  HttpReply SendRecord(const std::string& token, const std::string& record) {
    return client().Post("/v1/scores", {{"record", record}}, token);
  }

  std::atomic<std::int64_t> m_Now{kNoon};
  std::unique_ptr<server::LeaderboardApi> m_Api;
  std::unique_ptr<server::HttpServer> m_Server;
  std::unique_ptr<HttpClient> m_Client;
};

}  // namespace server_test
