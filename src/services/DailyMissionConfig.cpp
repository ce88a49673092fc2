#include "services/DailyMissionConfig.h"

#include "services/JsonRecordField.h"

namespace services {

void to_json(engine::Json& json, const DailyMissionConfig& config) {
  json = engine::Json::object();
  json["KeyName"] = config.KeyName;
  json["ConditionValue"] = config.ConditionValue;
  json["IsCanSkip"] = config.IsCanSkip;
  json["RewardEarn"] = config.RewardEarn;
  json["SkipCost"] = config.SkipCost;
}

void from_json(const engine::Json& json, DailyMissionConfig& config) {
  ReadRecordField(json, "KeyName", config.KeyName);
  ReadRecordField(json, "ConditionValue", config.ConditionValue);
  ReadRecordField(json, "IsCanSkip", config.IsCanSkip);
  ReadRecordField(json, "RewardEarn", config.RewardEarn);
  ReadRecordField(json, "SkipCost", config.SkipCost);
}

}  // namespace services
