/*
 * Runs TimeServerModule against an HTTP server on this machine and checks what it tells the
 * callback, what it logs and which time it returns. A request runs as a routine on the runner, so
 * its answer arrives only while frames are played, which Request does. Until a valid answer is in,
 * GetTimeNow returns the device clock, set here to a fixed moment. The remaining tests cover a
 * server that hangs, a module dropped during a request and a module without a runner.
 */
#include "services/TimeServerModule.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/time/Clock.h"
#include "framework/RunState.h"
#include "persistence/GeneralJsonModule.h"
#include "support/FramePump.h"
#include "support/LocalHttpServer.h"

namespace {

using namespace std::chrono_literals;
using services::TimeServerModule;
using testsupport::LocalHttpServer;

engine::Clock::TimePoint UnixSeconds(std::int64_t seconds) {
  return engine::Clock::TimePoint(std::chrono::seconds(seconds));
}

class TimeServerModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    framework::RunState::Reset();
    // With the device clock held still, the fallback time can be compared exactly.
    engine::Clock::SetForTests(m_DeviceNow);
  }
  void TearDown() override { framework::RunState::Reset(); }

  // Sends one request and plays frames until its callback ran; nothing if it never did.
  std::optional<bool> Request(TimeServerModule& module) {
    // Stays empty until the callback runs, which keeps an answer of false apart from no answer at
    // all.
    std::optional<bool> result;
    module.RequestTimeNow([&result](bool ok) { result = ok; });
    testsupport::PumpFramesUntil([&result] { return result.has_value(); });
    return result;
  }

  const engine::Clock::TimePoint m_DeviceNow = engine::Clock::FromLocal(2024, 5, 1, 12, 0, 0);
  // The module is built from the three members before it, so it has to be declared last; it is
  // then also destroyed first, while its runner still exists.
  LocalHttpServer m_Server;
  engine::Behaviour m_Runner;
  persistence::GeneralJsonModule m_Json;
  TimeServerModule m_Module{&m_Runner, m_Json, m_Server.Host()};
};

TEST_F(TimeServerModuleTest, AnswersLogAndReport) {
  // Leading spaces are legal JSON, so this body would give a valid time if it were read; only its
  // size, above the limit of 1048576 bytes, makes it fail.
  const auto oversized = std::string(1100000, ' ') + R"({"unixtime":1})";
  const struct {
    const char* name;
    LocalHttpServer::Answer answer;
    bool result;
    // An answer that arrives is logged as it came. A second line follows if it fails: "error json"
    // when it cannot be read into the expected object, "error to long" when unixtime is no whole
    // number that fits. A failed request logs a single error line. In the range row,
    // 9000000000000000000 still fits 64 bits, but as seconds it is too large for a time point.
    std::vector<std::string> log;
    std::optional<std::int64_t> unixtime;
  } cases[] = {
      {"number",
       LocalHttpServer::Ok(R"({"abbreviation":"CET","unixtime":1700000000,"week_number":46})"),
       true,
       {R"(TimeServer: {"abbreviation":"CET","unixtime":1700000000,"week_number":46})"},
       1700000000},
      {"numeric string",
       LocalHttpServer::Ok(R"({"unixtime":"1700000000"})"),
       true,
       {R"(TimeServer: {"unixtime":"1700000000"})"},
       1700000000},
      {"epoch", LocalHttpServer::Ok(R"({"unixtime":0})"), true, {R"(TimeServer: {"unixtime":0})"}, 0},
      {"before the epoch",
       LocalHttpServer::Ok(R"({"unixtime":"-86400"})"),
       true,
       {R"(TimeServer: {"unixtime":"-86400"})"},
       -86400},
      {"no unixtime",
       LocalHttpServer::Ok(R"({"datetime":"2024-05-01"})"),
       false,
       {R"(TimeServer: {"datetime":"2024-05-01"})", "error to long"},
       std::nullopt},
      {"null unixtime",
       LocalHttpServer::Ok(R"({"unixtime":null})"),
       false,
       {R"(TimeServer: {"unixtime":null})", "error to long"},
       std::nullopt},
      {"word",
       LocalHttpServer::Ok(R"({"unixtime":"soon"})"),
       false,
       {R"(TimeServer: {"unixtime":"soon"})", "error to long"},
       std::nullopt},
      {"trailing letters",
       LocalHttpServer::Ok(R"({"unixtime":"17e8x"})"),
       false,
       {R"(TimeServer: {"unixtime":"17e8x"})", "error to long"},
       std::nullopt},
      {"fraction",
       LocalHttpServer::Ok(R"({"unixtime":1.5})"),
       false,
       {R"(TimeServer: {"unixtime":1.5})", "error to long"},
       std::nullopt},
      {"past 64 bits",
       LocalHttpServer::Ok(R"({"unixtime":"99999999999999999999"})"),
       false,
       {R"(TimeServer: {"unixtime":"99999999999999999999"})", "error to long"},
       std::nullopt},
      {"beyond a moment's range",
       LocalHttpServer::Ok(R"({"unixtime":9000000000000000000})"),
       false,
       {R"(TimeServer: {"unixtime":9000000000000000000})", "error to long"},
       std::nullopt},
      {"html",
       LocalHttpServer::Ok("<html>busy</html>"),
       false,
       {"TimeServer: <html>busy</html>", "error json"},
       std::nullopt},
      {"empty", LocalHttpServer::Ok(""), false, {"TimeServer: ", "error json"}, std::nullopt},
      {"array", LocalHttpServer::Ok("[1700000000]"), false, {"TimeServer: [1700000000]", "error json"}, std::nullopt},
      {"object unixtime",
       LocalHttpServer::Ok(R"({"unixtime":{"s":1}})"),
       false,
       {R"(TimeServer: {"unixtime":{"s":1}})", "error json"},
       std::nullopt},
      {"error status",
       LocalHttpServer::Status(500, "Internal Server Error", R"({"unixtime":1})"),
       false,
       {"Error get time server: HTTP/1.1 500 Internal Server Error"},
       std::nullopt},
      {"oversized",
       LocalHttpServer::Ok(oversized),
       false,
       {"Error get time server: answer of '" + m_Server.Url("/api/ip") + "' is larger than 1048576 bytes"},
       std::nullopt},
  };
  // One module serves all rows, so a failure after a success also shows that the old time is
  // dropped: after -86400, the row without unixtime returns the device time.
  for (const auto& c : cases) {
    m_Server.Route("/api/ip", c.answer);
    // Leaves only this row's lines to compare.
    engine::Debug::ClearHistory();
    EXPECT_EQ(Request(m_Module), c.result) << c.name;
    EXPECT_EQ(engine::Debug::History(), c.log) << c.name;
    EXPECT_EQ(m_Module.IsHaveTimeNow(), c.result) << c.name;
    EXPECT_EQ(m_Module.GetTimeNow(), c.unixtime ? UnixSeconds(*c.unixtime) : m_DeviceNow) << c.name;
  }
  // One request for each row: a failed one is not repeated.
  EXPECT_EQ(m_Server.RequestedPaths(), std::vector<std::string>(std::size(cases), "/api/ip"));
}

TEST_F(TimeServerModuleTest, ServerTimeDoesNotAdvanceAndANewRequestClearsIt) {
  m_Server.Route("/api/ip", LocalHttpServer::Ok(R"({"unixtime":0})"));
  EXPECT_FALSE(m_Module.IsHaveTimeNow());
  EXPECT_EQ(m_Module.GetTimeNow(), m_DeviceNow);
  ASSERT_EQ(Request(m_Module), true);
  // Both sides are turned into local text, so the check holds in any time zone.
  EXPECT_EQ(engine::Clock::ToLocalText(m_Module.GetTimeNow()), engine::Clock::ToLocalText(UnixSeconds(0)));
  // The device moves on by an hour, but the server's moment is returned just as it was received.
  engine::Clock::SetForTests(m_DeviceNow + 1h);
  EXPECT_EQ(m_Module.GetTimeNow(), UnixSeconds(0));

  // No frame is played after this call, so the old time must be cleared when the request starts,
  // not when its answer arrives.
  m_Module.RequestTimeNow([](bool) {});
  EXPECT_FALSE(m_Module.IsHaveTimeNow());
  EXPECT_EQ(m_Module.GetTimeNow(), m_DeviceNow + 1h);
}

TEST_F(TimeServerModuleTest, FramesKeepRunningWhileTheServerHangs) {
  auto hang = LocalHttpServer::Ok(R"({"unixtime":1})");
  // Ten times the 300 ms limit below, so the timeout ends the request and not the answer.
  hang.delay = 3s;
  m_Server.Route("/api/ip", hang);
  engine::WebRequest::Options shortWait;
  shortWait.totalTimeout = 300ms;
  TimeServerModule module(&m_Runner, m_Json, m_Server.Host(), shortWait);

  std::optional<bool> result;
  module.RequestTimeNow([&result](bool ok) { result = ok; });
  // The condition is never true, so frames play for the full 150 ms, half the timeout. A request
  // that blocked the loop would leave the count far below 20.
  const int framesWhileWaiting = testsupport::PumpFramesUntil([] { return false; }, 150ms);
  EXPECT_GT(framesWhileWaiting, 20);
  EXPECT_FALSE(result.has_value());
  testsupport::PumpFramesUntil([&result] { return result.has_value(); });
  EXPECT_EQ(result, false);
  ASSERT_EQ(engine::Debug::History().size(), 1u);
  // Only the start and "timed out" are checked, which leaves the rest of the wording free.
  EXPECT_TRUE(engine::Debug::History()[0].starts_with("Error get time server: ")) << engine::Debug::History()[0];
  EXPECT_NE(engine::Debug::History()[0].find("timed out"), std::string::npos);
}

TEST_F(TimeServerModuleTest, DroppingTheModuleEndsItsWaitingRequest) {
  auto hang = LocalHttpServer::Ok(R"({"unixtime":1})");
  hang.delay = 3s;
  m_Server.Route("/api/ip", hang);
  bool called = false;
  {
    // m_Runner outlives this module, so the routine would go on unless the module's destructor
    // ended it along with its web request.
    TimeServerModule module(&m_Runner, m_Json, m_Server.Host());
    module.RequestTimeNow([&called](bool) { called = true; });
    EXPECT_EQ(engine::Routines::RunningCount(), 1u);
  }
  EXPECT_EQ(engine::Routines::RunningCount(), 0u);
  EXPECT_EQ(engine::WebRequests::RunningCount(), 0u);
  // A few more frames give a late callback the chance to show itself; called is declared outside
  // the scope, so it could still be written.
  testsupport::PumpFramesUntil([] { return false; }, 20ms);
  EXPECT_FALSE(called);
}

TEST_F(TimeServerModuleTest, WithoutARunnerTheCallbackHearsFalse) {
  TimeServerModule module(nullptr, m_Json, m_Server.Host());
  std::optional<bool> result;
  module.RequestTimeNow([&result](bool ok) { result = ok; });
  // No frame was played, so the refusal has to come from within the call, before anything is sent.
  EXPECT_EQ(result, false);
  EXPECT_TRUE(m_Server.RequestedPaths().empty());
}

TEST(TimeServerModuleUrl, HostAndPathJoinWithOneSlash) {
  persistence::GeneralJsonModule json;
  // The host ends in a slash here and the result still has just one before the path. Nothing is
  // sent, so a null runner will do.
  EXPECT_EQ(TimeServerModule(nullptr, json, "http://127.0.0.1:8080/").REQUEST_URL, "http://127.0.0.1:8080/api/ip");
  // Without a host argument the module uses its built-in one.
  EXPECT_EQ(TimeServerModule(nullptr, json).REQUEST_URL, "http://time.numrise.invalid/api/ip");
}

}  // namespace
