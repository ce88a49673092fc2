#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/io/Json.h"

namespace services {

// The definition of one A/B test, carried with the start scene and the services'
// configuration. Nothing in the game draws a variant from it yet: the game scene's own
// content decides which art the player sees.
struct ABTestConfig {
  std::string KeyName;
  bool IsActive = false;
  bool IsOnlyNewInstall = false;
  bool IsOverride = false;
  std::vector<std::string> ListEventsAB;
  std::vector<std::int32_t> ListRandomRatio;
  std::int32_t DefaultValue = 0;
  bool IsForceValue = false;
  std::int32_t ForceValue = 0;
};

void to_json(engine::Json& json, const ABTestConfig& config);
// Every member is required, so a definition with a misspelt field is refused by name.
void from_json(const engine::Json& json, ABTestConfig& config);

}  // namespace services
