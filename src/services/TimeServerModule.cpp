/*
 * Fetches the current time from a web service and keeps it as a moment for GetTimeNow.
 * RequestTimeNow starts a routine on the runner, the routine waits for the web request, and
 * ReadAnswer turns the reply into m_Now and the result passed to the callback. Until an answer has
 * been read, GetTimeNow falls back to engine::Clock::Now().
 */
#include "services/TimeServerModule.h"

#include <charconv>
#include <chrono>
#include <utility>

#include "engine/core/Debug.h"
#include "services/JsonTextMember.h"

namespace services {

TimeServerModule::TimeServerModule(engine::Behaviour* routineRunner, persistence::IJsonService& json,
                                   std::string_view host, const engine::WebRequest::Options& requestOptions)
    : REQUEST_URL(ServiceHostsConfig::JoinUrl(host, REQUEST_PATH)),
      m_RoutineRunner(routineRunner),
      m_RequestOptions(requestOptions),
      m_Json(json) {}

TimeServerModule::~TimeServerModule() {
  for (const engine::RoutineHandle handle : m_Requests) engine::Routines::Stop(handle);
}

void TimeServerModule::RequestTimeNow(std::function<void(bool)> callback) {
  // The previous server time is given up as soon as a new request begins, so a failed request
  // leaves the module without one.
  m_IsHaveServerResult = false;
  if (!m_RoutineRunner) {
    engine::Debug::LogError("TimeServerModule: no routine runner to carry the request");
    if (callback) callback(false);
    return;
  }
  // Finished routines are dropped here, so the list does not grow with every request.
  std::erase_if(m_Requests, [](engine::RoutineHandle handle) { return !engine::Routines::IsRunning(handle); });
  m_Requests.push_back(m_RoutineRunner->StartRoutine(RequestRoutine(std::move(callback))));
}

bool TimeServerModule::IsHaveTimeNow() const { return m_IsHaveServerResult; }

engine::Clock::TimePoint TimeServerModule::GetTimeNow() const {
  // m_Now is the moment the server reported; it does not advance between requests.
  return m_IsHaveServerResult ? m_Now : engine::Clock::Now();
}

engine::Routine TimeServerModule::RequestRoutine(std::function<void(bool)> callback) {
  const engine::WebRequest request = engine::WebRequest::Get(REQUEST_URL, m_RequestOptions);
  // The lambda may hold the request by reference because both live in the coroutine's frame while
  // it waits.
  co_await engine::WaitUntil{[&request] { return request.IsDone(); }};
  const bool result = ReadAnswer(request.Error(), request.Text());
  if (callback) callback(result);
}

bool TimeServerModule::ReadAnswer(const std::string& error, const std::string& text) {
  if (!error.empty()) {
    engine::Debug::Log("Error get time server: " + error);
    return false;
  }
  engine::Debug::Log("TimeServer: " + text);
  const std::optional<TimeData> data = m_Json.FromJson<TimeData>(text);
  if (!data) {
    engine::Debug::Log("error json");
    return false;
  }
  const std::optional<std::int64_t> unixtime = ParseUnixTime(data->unixtime);
  if (!unixtime) {
    engine::Debug::Log("error to long");
    return false;
  }
  // The range check in ParseUnixTime keeps this conversion to clock ticks from overflowing.
  m_Now = engine::Clock::TimePoint(
      std::chrono::duration_cast<engine::Clock::TimePoint::duration>(std::chrono::seconds(*unixtime)));
  m_IsHaveServerResult = true;
  return true;
}

std::optional<std::int64_t> TimeServerModule::ParseUnixTime(std::string_view text) {
  std::int64_t value = 0;
  const char* const end = text.data() + text.size();
  // The whole text must be one integer: "1700000000" passes, while "1700000000.5" stops at the
  // point, short of end, and is refused. Leading spaces and a plus sign are refused too.
  const auto [stop, failure] = std::from_chars(text.data(), end, value);
  if (text.empty() || failure != std::errc() || stop != end) return std::nullopt;
  // A moment counts in fine ticks, so it spans far fewer seconds than 64 bits can hold.
  constexpr auto limit = std::chrono::duration_cast<std::chrono::seconds>(engine::Clock::TimePoint::duration::max());
  if (value > limit.count() || value < -limit.count()) return std::nullopt;
  return value;
}

void to_json(engine::Json& json, const TimeServerModule::TimeData& data) {
  json = engine::Json::object();
  json["unixtime"] = data.unixtime;
}

void from_json(const engine::Json& json, TimeServerModule::TimeData& data) {
  data.unixtime = JsonTextMember(json, "unixtime");
}

}  // namespace services
