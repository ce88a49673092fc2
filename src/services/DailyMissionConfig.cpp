/*
 * Converts a DailyMissionConfig to and from JSON by way of one table of keys and member pointers.
 * KeyName is the field DailyMissionModule later files the definition under, so it has to be unique
 * within a list of missions.
 */
#include "services/DailyMissionConfig.h"

#include "services/JsonRecordField.h"

namespace services {
namespace {

// The members in file order.
constexpr std::tuple kFields{JsonRecordField{"KeyName", &DailyMissionConfig::KeyName},
                             JsonRecordField{"ConditionValue", &DailyMissionConfig::ConditionValue},
                             JsonRecordField{"IsCanSkip", &DailyMissionConfig::IsCanSkip},
                             JsonRecordField{"RewardEarn", &DailyMissionConfig::RewardEarn},
                             JsonRecordField{"SkipCost", &DailyMissionConfig::SkipCost}};

}  // namespace

void to_json(engine::Json& json, const DailyMissionConfig& config) { WriteRecordFields(json, config, kFields); }

// Reads into an existing object; the values are not checked for range here.
void from_json(const engine::Json& json, DailyMissionConfig& config) { ReadRecordFields(json, config, kFields); }

}  // namespace services
