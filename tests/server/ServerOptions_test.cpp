/*
 * Hands lists of arguments to ServerOptions::Parse and checks the options that come back or, for
 * bad input, the exact message. Both arrive in one variant, which Parsed unpacks for the tests
 * that expect success.
 */
#include "server/ServerOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using server::ServerOptions;

// A refusal is reported as a failure and default options are returned, so the caller's checks
// still run where std::get would throw.
ServerOptions Parsed(const std::vector<std::string>& arguments) {
  const auto parsed = ServerOptions::Parse(arguments);
  if (const auto* bad = std::get_if<std::string>(&parsed)) ADD_FAILURE() << *bad;
  return std::get_if<ServerOptions>(&parsed) ? std::get<ServerOptions>(parsed) : ServerOptions{};
}

TEST(ServerOptions, DefaultsServeLoopbackFromTheEmbeddedDatabase) {
  const ServerOptions options = Parsed({});
  EXPECT_EQ(options.host, "127.0.0.1");
  EXPECT_EQ(options.port, 8787);
  EXPECT_EQ(options.database, "sqlite:server-data/numrise.sqlite");
  EXPECT_TRUE(options.allowedOrigins.empty());
  EXPECT_FALSE(options.trustProxy);
}

TEST(ServerOptions, ReadsEveryOption) {
  // The brackets keep the colons of ::1 apart from the one before the port, and host comes back
  // without them. A repeated --allow-origin adds to the list in order, and --trust-proxy takes no
  // value.
  const ServerOptions options =
      Parsed({"--listen", "[::1]:9000", "--database", "postgresql://numrise@db/scores", "--allow-origin",
              "https://a.example", "--allow-origin", "http://localhost:8080", "--trust-proxy", "--threads", "3"});
  EXPECT_EQ(options.host, "::1");
  EXPECT_EQ(options.port, 9000);
  EXPECT_EQ(options.database, "postgresql://numrise@db/scores");
  EXPECT_EQ(options.allowedOrigins, (std::vector<std::string>{"https://a.example", "http://localhost:8080"}));
  EXPECT_TRUE(options.trustProxy);
  EXPECT_EQ(options.threads, 3);
  EXPECT_EQ(Parsed({"--listen", "0.0.0.0:0"}).port, 0);
}

TEST(ServerOptions, SaysWhatIsWrong) {
  // An option at the end of the list lacks its value. 65536 is one past the last port, and 80x
  // must not be read as 80.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--listen"}, "--listen needs HOST:PORT"},
      {{"--listen", "8787"}, "--listen needs HOST:PORT, not 8787"},
      {{"--listen", ":8787"}, "--listen needs HOST:PORT, not :8787"},
      {{"--listen", "127.0.0.1:65536"}, "--listen: the port must be a number from 0 to 65535"},
      {{"--listen", "127.0.0.1:80x"}, "--listen: the port must be a number from 0 to 65535"},
      {{"--database"}, "--database needs sqlite:PATH or postgresql://..."},
      {{"--allow-origin"}, "--allow-origin needs an origin, such as https://numrise.example"},
      {{"--threads", "0"}, "--threads needs a number from 1 to 1024"},
      {{"--port", "1"}, "unknown option: --port"},
  };
  for (const auto& [arguments, message] : cases) {
    const auto parsed = ServerOptions::Parse(arguments);
    // This has to stop the test on failure, as the std::get below would throw if the arguments had
    // been accepted.
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << arguments.front();
    EXPECT_EQ(std::get<std::string>(parsed), message);
  }
}

}  // namespace
