// A PostgreSQL that drops the server's connections (a restart, a failover): the requests
// that meet a dropped connection are answered 503, the pool opens new connections, and
// nothing stored is lost.
#include <gtest/gtest.h>

#include "ApiFixture.h"
#include "DailyGames.h"
#include "server/PostgresConnection.h"

namespace {

using engine::Json;
using server_test::ApiFixture;
using server_test::HttpReply;
using server_test::TestDatabase;

class DatabaseOutageTest : public ApiFixture {};

TEST_P(DatabaseOutageTest, RequestsOnDroppedConnectionsAre503AndTheNextOnesAreServed) {
  const auto ann = AddPlayer("Ann");
  ASSERT_EQ(SendRecord(ann.token, server_test::PlayDaily({2025, 5, 20}, 3).Text()).status, 201);
  // Every connection of the server's pool, whichever of them it has opened, is ended.
  server::PostgresConnection(std::getenv("NUMRISE_TEST_POSTGRESQL"))
      .Execute(
          "SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
          "WHERE datname = current_database() AND pid <> pg_backend_pid()");
  int unavailable = 0;
  HttpReply reply;
  for (int attempt = 0; attempt < 20; ++attempt) {
    reply = client().Get("/v1/leaderboards/alltime");
    if (reply.status != 503) break;
    ++unavailable;
    EXPECT_EQ(reply.Json(), (Json{{"error", "the scores database is not answering; try again later"}}));
  }
  EXPECT_GE(unavailable, 1);
  ASSERT_EQ(reply.status, 200);
  EXPECT_EQ(reply.Json()["entries"].size(), 1u);
  // The connection that was opened again serves the requests after it.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(client().Get("/v1/health").status, 200) << i;
  EXPECT_EQ(AddPlayer("Bob").id.size(), 32u);
}

INSTANTIATE_TEST_SUITE_P(PostgreSql, DatabaseOutageTest, ::testing::Values(TestDatabase::Kind::Postgres),
                         server_test::KindName);

}  // namespace
