/*
 * Runs the location service against an HTTP server on this machine and checks what a game would
 * notice: the callback's result, the lines in the debug log and the getters afterwards. A test
 * first routes a canned answer, then calls RequestInfo and plays frames, because the request
 * advances only while PumpFramesUntil polls it and steps the routines. Other tests cover timing,
 * overlapping requests and dropping the service in mid-request. The region tests need no server:
 * they hand answers straight to ReadAnswer or compare the packaged country table with a full
 * listing.
 */
#include "services/UserLocationIP.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/net/WebRequests.h"
#include "framework/RunState.h"
#include "persistence/GeneralJsonModule.h"
#include "support/FramePump.h"
#include "support/LocalHttpServer.h"

namespace {

using namespace std::chrono_literals;
using services::UserLocationIP;
using testsupport::LocalHttpServer;

// Doubles as the expected log line, since a successful request is expected to log the body exactly
// as it was received.
constexpr const char* kGermany =
    R"({"ipAddress":"203.0.113.7","countryCode":"DE","countryName":"Germany","region":"HE"})";

class UserLocationIPTest : public ::testing::Test {
 protected:
  void SetUp() override { framework::RunState::Reset(); }
  // Runs while the fixture's members still exist, so the reset comes before the service, the
  // runner and the server are destroyed.
  void TearDown() override { framework::RunState::Reset(); }

  // Sends one request and plays frames until its callback ran; nothing if it never did.
  std::optional<bool> Request(UserLocationIP& location) {
    // PumpFramesUntil gives up after five seconds by default. An optional left empty equals
    // neither true nor false, so a callback that never ran fails the comparison whichever result
    // was expected.
    std::optional<bool> result;
    location.RequestInfo([&result](bool ok) { result = ok; });
    testsupport::PumpFramesUntil([&result] { return result.has_value(); });
    return result;
  }

  std::vector<std::string> Info(const UserLocationIP& location) const {
    return {location.GetAddressInfo(), location.GetCountryCode(), location.GetCountryName()};
  }

  LocalHttpServer m_Server;
  engine::Behaviour m_Runner;
  persistence::GeneralJsonModule m_Json;
  // Built from the three members above, so it has to stay below them. It is also destroyed first,
  // while the runner it points to and the server it talks to are still there.
  UserLocationIP m_Location{&m_Runner, m_Json, m_Server.Host()};
};

TEST_F(UserLocationIPTest, AnswersLogAndReport) {
  const std::vector<std::string> germany = {"203.0.113.7", "DE", "Germany"};
  const std::vector<std::string> empty = {"", "", ""};
  // Leading spaces are valid JSON whitespace, so this text would parse to Germany. Its 1100000
  // spaces alone pass the limit of 1048576 bytes, which leaves the size as the only ground for
  // refusing it.
  const auto oversized = std::string(1100000, ' ') + kGermany;
  // The order of the rows matters, because all of them use the same service. The row without the
  // members empties the three values, the next one brings Germany back, and the failing rows after
  // it expect Germany to survive. A new successful row among those would change what they must
  // expect.
  const struct {
    const char* name;
    LocalHttpServer::Answer answer;
    bool result;
    // The whole history after the request, not an extract: the body for an answer that was
    // received, even one that then fails to parse, or a single error line for a bad status or an
    // oversized answer.
    std::vector<std::string> log;
    // What the service knows afterwards; the previous answer when the request failed.
    std::vector<std::string> info;
  } cases[] = {
      {"good", LocalHttpServer::Ok(kGermany), true, {kGermany}, germany},
      {"single quotes", LocalHttpServer::Ok("{'countryCode':'no'}"), true, {"{'countryCode':'no'}"}, {"", "no", ""}},
      {"numbers as text",
       LocalHttpServer::Ok(R"({"ipAddress":7,"countryCode":49})"),
       true,
       {R"({"ipAddress":7,"countryCode":49})"},
       {"7", "49", ""}},
      {"without the members", LocalHttpServer::Ok(R"({"status":"ok"})"), true, {R"({"status":"ok"})"}, empty},
      {"after an empty answer", LocalHttpServer::Ok(kGermany), true, {kGermany}, germany},
      {"a member of the wrong kind",
       LocalHttpServer::Ok(R"({"countryCode":["DE"]})"),
       false,
       {R"({"countryCode":["DE"]})"},
       germany},
      {"not JSON", LocalHttpServer::Ok("<html>busy</html>"), false, {"<html>busy</html>"}, germany},
      {"null", LocalHttpServer::Ok("null"), false, {"null"}, germany},
      {"empty", LocalHttpServer::Ok(""), false, {""}, germany},
      {"error status",
       LocalHttpServer::Status(503, "Service Unavailable", kGermany),
       false,
       {"Error get location info: HTTP/1.1 503 Service Unavailable"},
       germany},
      {"oversized",
       LocalHttpServer::Ok(oversized),
       false,
       {"Error get location info: answer of '" + m_Server.Url("/helper/get_country") +
        "' is larger than 1048576 bytes"},
       germany},
  };
  for (const auto& c : cases) {
    m_Server.Route("/helper/get_country", c.answer);
    // Without this, the lines of earlier rows would still be in the history and the exact
    // comparison below would fail.
    engine::Debug::ClearHistory();
    EXPECT_EQ(Request(m_Location), c.result) << c.name;
    EXPECT_EQ(engine::Debug::History(), c.log) << c.name;
    EXPECT_EQ(Info(m_Location), c.info) << c.name;
  }
  // The parentheses build a vector with one copy of the path per row, so a request that was
  // repeated after a failure would make the lists differ.
  EXPECT_EQ(m_Server.RequestedPaths(), std::vector<std::string>(std::size(cases), "/helper/get_country"));
}

TEST_F(UserLocationIPTest, FramesKeepRunningWhileTheServerHangs) {
  auto hang = LocalHttpServer::Ok(kGermany);
  // Ten times the client's limit of 300 ms, so the client always gives up first. The test does not
  // wait the 3 seconds out: stopping the server at the end of the test wakes the held connection.
  hang.delay = 3s;
  m_Server.Route("/helper/get_country", hang);
  engine::WebRequest::Options shortWait;
  shortWait.totalTimeout = 300ms;
  UserLocationIP location(&m_Runner, m_Json, m_Server.Host(), shortWait);

  std::optional<bool> result;
  location.RequestInfo([&result](bool ok) { result = ok; });
  // The condition never holds, so this plays frames for the full 150 ms, half of the client's
  // limit. At about one frame a millisecond, 20 is a low bar, but a request that blocked the loop
  // would get through only a few frames.
  EXPECT_GT(testsupport::PumpFramesUntil([] { return false; }, 150ms), 20);
  EXPECT_FALSE(result.has_value());
  testsupport::PumpFramesUntil([&result] { return result.has_value(); });
  EXPECT_EQ(result, false);
  // Fatal on failure, because the lines below index the first entry.
  ASSERT_EQ(engine::Debug::History().size(), 1u);
  EXPECT_TRUE(engine::Debug::History()[0].starts_with("Error get location info: ")) << engine::Debug::History()[0];
  EXPECT_NE(engine::Debug::History()[0].find("timed out"), std::string::npos);
  EXPECT_EQ(location.GetCountryCode(), "");
}

TEST_F(UserLocationIPTest, OverlappingRequestsBothAnswerAndTheLaterSuccessWins) {
  auto slow = LocalHttpServer::Ok(kGermany);
  slow.delay = 200ms;
  m_Server.Route("/helper/get_country", slow);
  std::vector<bool> results;
  m_Location.RequestInfo([&results](bool ok) { results.push_back(ok); });
  // The server records a path and copies its answer under one lock. Once the path is visible, the
  // first request already holds the slow German answer, and changing the route can only affect the
  // second one.
  testsupport::PumpFramesUntil([this] { return m_Server.RequestedPaths().size() == 1; });
  m_Server.Route("/helper/get_country", LocalHttpServer::Ok(R"({"countryCode":"fr"})"));
  // This answer has no delay, so "fr" is stored first and is overwritten when the German answer
  // arrives, about 200 ms after its request reached the server.
  m_Location.RequestInfo([&results](bool ok) { results.push_back(ok); });
  testsupport::PumpFramesUntil([&results] { return results.size() == 2; });
  EXPECT_EQ(results, (std::vector<bool>{true, true}));
  // The first request was answered last.
  EXPECT_EQ(m_Location.GetCountryCode(), "DE");
}

TEST_F(UserLocationIPTest, DroppingTheServiceEndsItsWaitingRequest) {
  auto hang = LocalHttpServer::Ok(kGermany);
  hang.delay = 3s;
  m_Server.Route("/helper/get_country", hang);
  // Declared outside the block because the callback refers to it and must not outlive it.
  bool called = false;
  {
    UserLocationIP location(&m_Runner, m_Json, m_Server.Host());
    location.RequestInfo([&called](bool) { called = true; });
    // The routine counts as running as soon as RequestInfo returns, before any frame is played.
    // The runner outlives the block, so the drop to zero below has to come from destroying the
    // service.
    EXPECT_EQ(engine::Routines::RunningCount(), 1u);
  }
  EXPECT_EQ(engine::Routines::RunningCount(), 0u);
  EXPECT_EQ(engine::WebRequests::RunningCount(), 0u);
  EXPECT_FALSE(called);
}

TEST_F(UserLocationIPTest, RegionOfTheCountryCode) {
  // Some codes stand in several regions of the table, and the region listed first is expected to
  // win: "de" is under gdpr and europe and gives gdpr, while "ge" and "am" are under europe and
  // asia and give europe. Upper case must match too, and an unknown, empty or cut-off code gives
  // an empty region.
  const struct {
    const char* code;
    const char* region;
  } cases[] = {
      {"DE", "gdpr"},          {"de", "gdpr"},        {"gb", "gdpr"},    {"no", "europe"}, {"am", "europe"},
      {"ge", "europe"},        {"na", "africa"},      {"nz", "oceania"}, {"jp", "asia"},   {"us", "north america"},
      {"br", "south america"}, {"ae", "middle east"}, {"xx", ""},        {"", ""},         {"d", ""},
  };
  EXPECT_EQ(m_Location.GetRegion(), "");
  EXPECT_FALSE(m_Location.IsRegionGDPR());
  for (const auto& c : cases) {
    // Each answer claims the region "gdpr", so a result such as "asia" for "jp" shows that the
    // region is looked up from the country code and not taken from the answer. A refused answer
    // would leave the previous code in place, hence the fatal check.
    ASSERT_TRUE(m_Location.ReadAnswer("", std::string(R"({"countryCode":")") + c.code + R"(","region":"gdpr"})"));
    EXPECT_EQ(m_Location.GetRegion(), c.region) << c.code;
    EXPECT_EQ(m_Location.IsRegionGDPR(), std::string(c.region) == "gdpr") << c.code;
  }
}

TEST_F(UserLocationIPTest, RegionTableListsTheCodesInOrder) {
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"gdpr", "ch ee cz at ie gr nl pt lv lt lu es it ro pl be fr bg dk hr de hu fi cy sk mt si se gb"},
      {"europe",
       "va ch ad ee is am al cz ge at ie gi gr nl pt no lv lt lu es it ro pl be fr bg dk hr de hu ba fi by fo mc cy mk "
       "sk mt si sm se gb"},
      {"oceania", "ck pw tv ki mh nu to nz au vu sb ws fj fm"},
      {"africa",
       "gw zm ci eh gq eg cg cf ao ga et gn gm zw cv gh rw tz cm na ne ng tn lr ls tg td er ly bf dj sl bi bj za bw dz "
       "sz mg ma ke ml km st mu mw so sn mr sc ug sd mz"},
      {"asia",
       "mn cn af am vn ge in az id ru la tw tr lk tm tj pg th np pk ph bd ua bn jp bt hk kg uz mm sg mo kh kr mv kz "
       "my"},
      {"north america", "gt ag vg ai vi ca gd aw cr cu pr ni tt gp pa do dm bb ht jm hn bs bz sx sv us mq ms ky mx"},
      {"south america", "py co ve cl sr bo ec gf ar gy br pe uy fk"},
      {"middle east", "om lb iq ye ir bh sy qa jo kw il ae sa"},
  };
  // The table's text order, which the region map itself does not keep within a region.
  const auto table = m_Json.ReadText(UserLocationIP::COUNTRY_REGION_DB);
  ASSERT_TRUE(table);
  std::vector<std::pair<std::string, std::string>> read;
  for (const auto& [region, countries] : table->items()) {
    std::string codes;
    for (const auto& [code, name] : countries.items()) {
      // Joins the codes with single spaces, the form used in the expected list, so one comparison
      // covers the regions, the codes and the order of both.
      codes += (codes.empty() ? "" : " ") + code;
      EXPECT_FALSE(name.get<std::string>().empty()) << code;
    }
    read.emplace_back(region, codes);
  }
  EXPECT_EQ(read, expected);
  // Has to be fatal, because the loop below indexes the region map by the positions of the
  // expected list.
  ASSERT_EQ(m_Location.RegionDB().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(m_Location.RegionDB()[i].first, expected[i].first);
    std::istringstream codes(expected[i].second);
    std::size_t count = 0;
    for (std::string code; codes >> code; ++count) EXPECT_TRUE(m_Location.RegionDB()[i].second.contains(code)) << code;
    // The loop above proves that no listed code is missing; the equal count proves that the map
    // holds no further ones.
    EXPECT_EQ(m_Location.RegionDB()[i].second.size(), count) << expected[i].first;
  }
}

// The runner may be null here because no request is sent: the address is already complete after
// construction. The first host ends in a slash, which must not be doubled.
TEST(UserLocationIPUrl, HostAndPathJoinWithOneSlash) {
  persistence::GeneralJsonModule json;
  EXPECT_EQ(UserLocationIP(nullptr, json, "http://127.0.0.1:8080/").REQUEST_INFO_URL,
            "http://127.0.0.1:8080/helper/get_country");
  EXPECT_EQ(UserLocationIP(nullptr, json).REQUEST_INFO_URL, "http://api.numrise.invalid/helper/get_country");
}

}  // namespace
