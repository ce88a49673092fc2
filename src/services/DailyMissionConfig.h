#pragma once
#include <cstdint>
#include <string>

#include "engine/io/Json.h"

namespace services {

// One daily mission as the designer defines it.
struct DailyMissionConfig {
  std::string KeyName;
  // Progress needed to complete the mission.
  std::int32_t ConditionValue = 0;
  bool IsCanSkip = false;
  std::int32_t RewardEarn = 0;
  std::int32_t SkipCost = 0;
};

void to_json(engine::Json& json, const DailyMissionConfig& config);
// Every member is required, so a definition with a misspelt field is refused by name.
void from_json(const engine::Json& json, DailyMissionConfig& config);

}  // namespace services
