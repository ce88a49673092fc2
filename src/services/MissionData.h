#pragma once
#include <cstdint>
#include <string>

#include "engine/io/Json.h"

namespace services {

// The stored progress of one daily mission.
struct MissionData {
  std::string KeyName;
  std::int32_t Value = 0;
  bool IsClaimed = false;
  // Carried in the stored record for the missions' screens; the service never sets it.
  bool IsDone = false;
};

void to_json(engine::Json& json, const MissionData& data);
void from_json(const engine::Json& json, MissionData& data);

}  // namespace services
