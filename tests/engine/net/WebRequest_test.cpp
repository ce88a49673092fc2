/*
 * Runs web requests against a local HTTP server and against files in a temporary folder, and
 * checks their text, errors and lifetime. A request is started by Get but moves on only through
 * WebRequests::Poll, so each test either polls in a loop until its request is done or polls once
 * where a single step must be enough. Poll serves all running requests together, which lets tests
 * start several and wait for them in turn. The handle owns its request: dropping or overwriting it
 * cancels the work. Redirect rules are also checked on their own, without a server.
 */
#include "engine/net/WebRequest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/Debug.h"
#include "engine/net/WebRedirect.h"
#include "engine/net/WebRequests.h"
#include "support/LocalHttpServer.h"

namespace {

using namespace std::chrono_literals;
using engine::WebRequest;
using engine::WebRequests;
using testsupport::LocalHttpServer;

// Plays frames until the request is done: one Poll a frame, as the frame loop does.
// Returns the number of frames it took.
int PollUntilDone(const WebRequest& request, std::chrono::milliseconds limit = 5s) {
  // When the limit passes, the loop ends with the request still unfinished, so callers that need
  // the result check IsDone themselves. The default of 5 s outlasts the 3 s delay of Hanging.
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int frames = 0;
  while (!request.IsDone() && std::chrono::steady_clock::now() < deadline) {
    WebRequests::Poll();
    ++frames;
    // Keeps the loop from spinning and makes each frame last at least 1 ms, so the frame count can
    // be set against the time that passed.
    std::this_thread::sleep_for(1ms);
  }
  return frames;
}

// The total limit of 400 ms is below the connect limit of 500 ms, so the total one is reached
// first whatever phase the request is in.
WebRequest::Options ShortTimeouts() {
  WebRequest::Options options;
  options.connectTimeout = 500ms;
  options.totalTimeout = 400ms;
  return options;
}

// Holds the connection far past the short time-outs before answering.
LocalHttpServer::Answer Hanging() {
  auto answer = LocalHttpServer::Ok("late");
  answer.delay = 3s;
  return answer;
}

// GoogleTest makes a new fixture for each test, so every test has its own server, with no routes
// or recorded paths from another.
class WebRequestHttp : public ::testing::Test {
 protected:
  LocalHttpServer m_Server;
};

TEST_F(WebRequestHttp, GoodAnswerGivesBodyAndNoError) {
  m_Server.Route("/api/ip", LocalHttpServer::Ok(R"({"unixtime":1700000000})"));
  const WebRequest request = WebRequest::Get(m_Server.Url("/api/ip"));
  // Get alone never completes a request, not even a quick one; that takes a Poll.
  EXPECT_FALSE(request.IsDone());
  PollUntilDone(request);
  ASSERT_TRUE(request.IsDone());
  EXPECT_EQ(request.Error(), "");
  EXPECT_EQ(request.Text(), R"({"unixtime":1700000000})");
  EXPECT_EQ(request.Bytes().size(), request.Text().size());
  // The whole list is compared, so a second or repeated request to the server would fail here too.
  EXPECT_EQ(m_Server.RequestedPaths(), std::vector<std::string>{"/api/ip"});
  // A finished request leaves the running count although its handle is still in scope.
  EXPECT_EQ(WebRequests::RunningCount(), 0u);
}

// An error status is a failure that still delivers its body, unlike a time-out or an answer over
// the size cap, which leave the text empty. Both requests are started before the first wait, so
// they are under way together.
TEST_F(WebRequestHttp, ErrorStatusReportsStatusLineAndKeepsBody) {
  m_Server.Route("/gone", LocalHttpServer::Status(404, "Not Found", "missing"));
  m_Server.Route("/broken", LocalHttpServer::Status(503, "Service Unavailable"));
  const WebRequest gone = WebRequest::Get(m_Server.Url("/gone"));
  const WebRequest broken = WebRequest::Get(m_Server.Url("/broken"));
  PollUntilDone(gone);
  PollUntilDone(broken);
  EXPECT_EQ(gone.Error(), "HTTP/1.1 404 Not Found");
  EXPECT_EQ(gone.Text(), "missing");
  EXPECT_EQ(broken.Error(), "HTTP/1.1 503 Service Unavailable");
}

TEST_F(WebRequestHttp, HangPastTimeoutFailsWhileFramesKeepRunning) {
  m_Server.Route("/hang", Hanging());
  const auto start = std::chrono::steady_clock::now();
  const WebRequest request = WebRequest::Get(m_Server.Url("/hang"), ShortTimeouts());
  const int frames = PollUntilDone(request);
  const auto waited = std::chrono::steady_clock::now() - start;
  ASSERT_TRUE(request.IsDone());
  EXPECT_NE(request.Error().find("timed out"), std::string::npos) << request.Error();
  EXPECT_EQ(request.Text(), "");
  // The bound lies between the 400 ms time-out and the server's answer after 3 s, so passing it
  // means the time-out ended the request and not the late answer.
  EXPECT_LT(waited, 2s);
  // About 400 ms of 1 ms frames: Poll returned at once every frame while the server hung.
  EXPECT_GT(frames, 50);
}

TEST_F(WebRequestHttp, AnswerOverTheSizeCapFails) {
  const std::string big(4096, 'x');
  auto unsized = LocalHttpServer::Ok(big);
  // Without a length header the client cannot refuse the answer up front; the cap has to take
  // effect while the body arrives.
  unsized.sendLength = false;
  m_Server.Route("/sized", LocalHttpServer::Ok(big));
  m_Server.Route("/unsized", unsized);
  m_Server.Route("/fits", unsized);
  WebRequest::Options small;
  small.maxBytes = 1000;
  WebRequest::Options exact;
  // The cap is inclusive: 4096 bytes pass a limit of exactly 4096.
  exact.maxBytes = big.size();
  const WebRequest sized = WebRequest::Get(m_Server.Url("/sized"), small);
  const WebRequest unsizedRequest = WebRequest::Get(m_Server.Url("/unsized"), small);
  const WebRequest fits = WebRequest::Get(m_Server.Url("/fits"), exact);
  PollUntilDone(sized);
  PollUntilDone(unsizedRequest);
  PollUntilDone(fits);
  const std::string expected = "is larger than 1000 bytes";
  EXPECT_NE(sized.Error().find(expected), std::string::npos) << sized.Error();
  EXPECT_NE(unsizedRequest.Error().find(expected), std::string::npos) << unsizedRequest.Error();
  // Nothing of the body is handed out after the cap is hit, not even the first 1000 bytes.
  EXPECT_EQ(sized.Text(), "");
  EXPECT_EQ(unsizedRequest.Text(), "");
  EXPECT_EQ(fits.Error(), "");
  EXPECT_EQ(fits.Text(), big);
}

TEST_F(WebRequestHttp, RedirectToAnotherSchemeIsRefused) {
  auto moved = LocalHttpServer::Status(302, "Found");
  moved.headers = {"Location: file:///etc/hostname"};
  auto hop = LocalHttpServer::Status(301, "Moved Permanently");
  // A relative Location on the same server has to be followed, which shows that the refusal above
  // depends on the target and not on the redirect itself.
  hop.headers = {"Location: /target"};
  m_Server.Route("/moved", moved);
  m_Server.Route("/hop", hop);
  m_Server.Route("/target", LocalHttpServer::Ok("arrived"));
  const WebRequest toFile = WebRequest::Get(m_Server.Url("/moved"));
  const WebRequest toHttp = WebRequest::Get(m_Server.Url("/hop"));
  PollUntilDone(toFile);
  PollUntilDone(toHttp);
  EXPECT_NE(toFile.Error().find("file"), std::string::npos) << toFile.Error();
  EXPECT_EQ(toFile.Text(), "");
  EXPECT_EQ(toHttp.Error(), "");
  EXPECT_EQ(toHttp.Text(), "arrived");
}

// Hosts are compared without regard to case and as whole names, so time.example.evil does not pass
// for time.example. A scheme's default port counts as no port: https with :443 equals https
// without it, and http to https is followed when both use their defaults. Explicit ports must
// match, so 8080 to 8443 is refused even though the scheme gets stricter.
TEST(WebRedirectRule, OnlyTheSameHostAndNeverFromHttpsToHttp) {
  struct Case {
    const char* from;
    const char* to;
    // Empty when the redirect is followed.
    const char* refusal;
  } cases[] = {
      {"http://time.example/api", "http://time.example/v2/api", ""},
      {"https://time.example/api", "https://TIME.example:443/v2", ""},
      {"http://time.example/api", "https://time.example/api", ""},
      {"http://127.0.0.1:8080/a", "http://127.0.0.1:8080/b", ""},
      {"https://time.example/api", "http://time.example/api", "from https to http"},
      {"http://time.example/api", "http://elsewhere.example/api", "to another host"},
      {"https://time.example/api", "https://time.example.evil/api", "to another host"},
      {"http://127.0.0.1:8080/a", "http://127.0.0.1:8081/a", "to another port"},
      {"http://127.0.0.1:8080/a", "https://127.0.0.1:8443/a", "to another port"},
      {"http://time.example/api", "file:///etc/passwd", "to another protocol (file)"},
      {"http://time.example/api", "ftp://time.example/api", "to another protocol (ftp)"},
  };
  for (const Case& c : cases) {
    const std::optional<std::string> refusal = engine::WebRedirect::Refusal(c.from, c.to);
    // An empty optional means the redirect is followed; value_or turns it into the empty text that
    // the table uses for that.
    EXPECT_EQ(refusal.value_or(""), c.refusal) << c.from << " -> " << c.to;
  }
}

TEST_F(WebRequestHttp, ARedirectIsFollowedOnlyOnTheSameHostAndARefusalIsLoggedWithItsReason) {
  // Two ports of 127.0.0.1 stand for two hosts.
  LocalHttpServer other;
  // The other server would really answer this path, so an empty text for /away comes from the
  // refusal and not from a missing target.
  other.Route("/target", LocalHttpServer::Ok("the other host"));
  m_Server.Route("/target", LocalHttpServer::Ok("arrived"));
  auto away = LocalHttpServer::Status(302, "Found");
  away.headers = {"Location: " + other.Url("/target")};
  m_Server.Route("/away", away);
  auto home = LocalHttpServer::Status(307, "Temporary Redirect");
  home.headers = {"Location: " + m_Server.Url("/target")};
  m_Server.Route("/home", home);
  auto loop = LocalHttpServer::Status(302, "Found");
  // The route points at itself and stays on the same host and port, so only the limit on the
  // number of redirects can end it.
  loop.headers = {"Location: /loop"};
  m_Server.Route("/loop", loop);
  struct Case {
    const char* path;
    const char* text;
    // Empty when the request succeeds.
    const char* refusal;
  } cases[] = {
      {"/home", "arrived", ""},
      {"/away", "", "to another port"},
      {"/loop", "", "more than 5 redirects"},
  };
  for (const Case& c : cases) {
    // Emptied for each case, so the history sizes checked below count only what this one request
    // logged.
    engine::Debug::ClearHistory();
    const WebRequest request = WebRequest::Get(m_Server.Url(c.path));
    PollUntilDone(request);
    ASSERT_TRUE(request.IsDone()) << c.path;
    EXPECT_EQ(request.Text(), c.text) << c.path;
    if (*c.refusal == '\0') {
      EXPECT_EQ(request.Error(), "") << c.path;
      EXPECT_TRUE(engine::Debug::History().empty()) << c.path;
    } else {
      // The same reason has to reach both readers: the caller through Error, and the log through
      // exactly one entry.
      EXPECT_NE(request.Error().find(std::string("refused: ") + c.refusal), std::string::npos) << request.Error();
      ASSERT_EQ(engine::Debug::History().size(), 1u) << c.path;
      EXPECT_NE(engine::Debug::History()[0].find(c.refusal), std::string::npos) << engine::Debug::History()[0];
    }
  }
}

TEST_F(WebRequestHttp, DroppingARunningRequestCancelsIt) {
  m_Server.Route("/hang", Hanging());
  {
    // The inner block ends the handle's life while the server still holds back its answer; its
    // destructor has to take the request off the running list.
    const WebRequest request = WebRequest::Get(m_Server.Url("/hang"));
    WebRequests::Poll();
    EXPECT_EQ(WebRequests::RunningCount(), 1u);
  }
  EXPECT_EQ(WebRequests::RunningCount(), 0u);
  // A poll right after the cancel has to cope with the dropped request being gone.
  WebRequests::Poll();

  WebRequest replaced = WebRequest::Get(m_Server.Url("/hang"));
  // Assignment drops the request held before, so the count stays at 1 instead of rising to 2.
  replaced = WebRequest::Get("http://unused.invalid/");
  EXPECT_EQ(WebRequests::RunningCount(), 1u);
  WebRequest moved = std::move(replaced);
  // A handle that was moved from reports done with an error, so a loop waiting on it would end.
  // The request itself goes on under the new handle.
  EXPECT_TRUE(replaced.IsDone());
  EXPECT_NE(replaced.Error(), "");
  EXPECT_FALSE(moved.IsDone());
}

TEST(WebRequestNoServer, RefusedConnectionReportsAnError) {
  std::string host;
  {
    // Started only to get an address with a port that was just free. The server is gone at the end
    // of the block, while the copied address stays usable.
    const LocalHttpServer closed;
    host = closed.Host();
  }
  // The short time-outs bound the wait should the connection hang instead of being refused. The
  // test asks only for some error, not for a particular wording.
  const WebRequest request = WebRequest::Get(host + "/api/ip", ShortTimeouts());
  PollUntilDone(request);
  ASSERT_TRUE(request.IsDone());
  EXPECT_NE(request.Error(), "");
}

TEST(WebRequestScheme, OnlyHttpHttpsAndFileAreAllowed) {
  const struct {
    const char* url;
    const char* errorPart;
  } cases[] = {
      {"ftp://127.0.0.1/file", "unsupported scheme 'ftp'"},  {"GOPHER://127.0.0.1/", "unsupported scheme 'gopher'"},
      {"dict://127.0.0.1:1/x", "unsupported scheme 'dict'"}, {"file://otherhost/etc/hostname", "names another host"},
      {"file:relative", "malformed file address"},           {"", "empty request address"},
  };
  for (const auto& c : cases) {
    const WebRequest request = WebRequest::Get(c.url);
    // Even an address that can be rejected at sight is not done straight after Get. The error
    // arrives with the first Poll, so callers handle it the same way as any other failure.
    EXPECT_FALSE(request.IsDone()) << c.url;
    WebRequests::Poll();
    ASSERT_TRUE(request.IsDone()) << c.url;
    EXPECT_NE(request.Error().find(c.errorPart), std::string::npos) << c.url << ": " << request.Error();
  }
}

class WebRequestFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together keep test processes that run at the same time out of each
    // other's folders.
    m_Folder =
        std::filesystem::temp_directory_path() / ("numrise_web_" + std::to_string(::getpid()) + "_" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(m_Folder / "with space");
    // The length is given because a plain literal would stop at the zero byte: seven characters of
    // JSON, the zero and the z make 9. The temporary stream closes at the end of the statement, so
    // the data is written before a test reads it.
    std::ofstream(m_Folder / "with space" / "data.json", std::ios::binary) << std::string("{\"a\":1}\0z", 9);
  }
  void TearDown() override { std::filesystem::remove_all(m_Folder); }

  std::filesystem::path m_Folder;
};

TEST_F(WebRequestFile, PathsAndFileUrlsReadTheFileAtTheNextPoll) {
  const std::filesystem::path file = m_Folder / "with space" / "data.json";
  const std::string relative = std::filesystem::relative(file).string();
  // The path is absolute and begins with a slash, so the address gets three slashes and an empty
  // host; localhost is the other accepted host. A plain path is taken as it is, whereas %20 in a
  // file address is decoded to a space.
  const std::string urls[] = {file.string(), relative, "file://" + file.string(), "file://localhost" + file.string(),
                              "file://" + m_Folder.string() + "/with%20space/data.json"};
  for (const std::string& url : urls) {
    const WebRequest request = WebRequest::Get(url);
    EXPECT_FALSE(request.IsDone()) << url;
    WebRequests::Poll();
    ASSERT_TRUE(request.IsDone()) << url;
    EXPECT_EQ(request.Error(), "") << url;
    EXPECT_EQ(request.Text(), std::string("{\"a\":1}\0z", 9)) << url;
    // Index 7 is the zero byte behind the seven characters of JSON; the content must not be cut
    // there.
    EXPECT_EQ(request.Bytes()[7], 0) << url;
  }
}

TEST_F(WebRequestFile, MissingOversizedAndFolderPathsFailNamingThePath) {
  const std::string missing = (m_Folder / "missing.json").string();
  const std::string folder = (m_Folder / "with space").string();
  const std::string file = (m_Folder / "with space" / "data.json").string();
  WebRequest::Options small;
  // Less than the file's 9 bytes, so the size cap applies to files as well as to HTTP answers.
  small.maxBytes = 4;
  const WebRequest missingRequest = WebRequest::Get(missing);
  const WebRequest folderRequest = WebRequest::Get("file://" + folder);
  const WebRequest bigRequest = WebRequest::Get(file, small);
  // One poll finishes all three requests, as reading a file does not spread over frames.
  WebRequests::Poll();
  EXPECT_EQ(missingRequest.Error(), "cannot read '" + missing + "': no such file");
  // The message names the bare path, although the request was made with a file address.
  EXPECT_EQ(folderRequest.Error(), "cannot read '" + folder + "': not a regular file");
  EXPECT_EQ(bigRequest.Error(), "file '" + file + "' is larger than 4 bytes");
  EXPECT_EQ(bigRequest.Text(), "");
}

}  // namespace
