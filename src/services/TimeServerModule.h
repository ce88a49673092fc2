#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/io/Json.h"
#include "engine/net/WebRequest.h"
#include "engine/time/Clock.h"
#include "persistence/IJsonService.h"
#include "services/ITimeServer.h"
#include "services/ServiceHostsConfig.h"

namespace services {

// Asks the world-time service for the current time of the caller's IP address.
class TimeServerModule : public ITimeServer {
 public:
  // The part of the service's answer that is read; other members are ignored.
  struct TimeData {
    // Unix time in seconds, a JSON number or a string in the answer.
    std::string unixtime;
  };

  static constexpr std::string_view REQUEST_PATH = "/api/ip";

  // The runner's timed routines carry the requests; host is where the service lives; the
  // options bound each request (time-outs, size).
  TimeServerModule(engine::Behaviour* routineRunner, persistence::IJsonService& json,
                   std::string_view host = ServiceHostsConfig::Packaged().timeServerHost,
                   const engine::WebRequest::Options& requestOptions = {});
  // Requests still waiting end with the module, so none answers into a module that is gone.
  ~TimeServerModule() override;
  TimeServerModule(const TimeServerModule&) = delete;
  TimeServerModule& operator=(const TimeServerModule&) = delete;

  void RequestTimeNow(std::function<void(bool)> callback) override;
  bool IsHaveTimeNow() const override;
  engine::Clock::TimePoint GetTimeNow() const override;

  // The last step of a request: takes the finished request's error and answer text,
  // logs the outcome, keeps a server time read from it, and gives the callback's result.
  bool ReadAnswer(const std::string& error, const std::string& text);

  // Whole seconds, as a 64-bit integer that a moment can hold; nothing otherwise.
  static std::optional<std::int64_t> ParseUnixTime(std::string_view text);

  const std::string REQUEST_URL;

 private:
  engine::Routine RequestRoutine(std::function<void(bool)> callback);

  engine::Behaviour* m_RoutineRunner;
  const engine::WebRequest::Options m_RequestOptions;
  bool m_IsHaveServerResult = false;
  engine::Clock::TimePoint m_Now{};
  persistence::IJsonService& m_Json;
  std::vector<engine::RoutineHandle> m_Requests;
};

void to_json(engine::Json& json, const TimeServerModule::TimeData& data);
void from_json(const engine::Json& json, TimeServerModule::TimeData& data);

}  // namespace services
