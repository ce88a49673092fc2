#include "services/ABTestConfig.h"

#include "services/JsonRecordField.h"

namespace services {

void to_json(engine::Json& json, const ABTestConfig& config) {
  json = engine::Json::object();
  json["KeyName"] = config.KeyName;
  json["IsActive"] = config.IsActive;
  json["IsOnlyNewInstall"] = config.IsOnlyNewInstall;
  json["IsOverride"] = config.IsOverride;
  json["ListEventsAB"] = config.ListEventsAB;
  json["ListRandomRatio"] = config.ListRandomRatio;
  json["DefaultValue"] = config.DefaultValue;
  json["IsForceValue"] = config.IsForceValue;
  json["ForceValue"] = config.ForceValue;
}

void from_json(const engine::Json& json, ABTestConfig& config) {
  ReadRecordField(json, "KeyName", config.KeyName);
  ReadRecordField(json, "IsActive", config.IsActive);
  ReadRecordField(json, "IsOnlyNewInstall", config.IsOnlyNewInstall);
  ReadRecordField(json, "IsOverride", config.IsOverride);
  ReadRecordField(json, "ListEventsAB", config.ListEventsAB);
  ReadRecordField(json, "ListRandomRatio", config.ListRandomRatio);
  ReadRecordField(json, "DefaultValue", config.DefaultValue);
  ReadRecordField(json, "IsForceValue", config.IsForceValue);
  ReadRecordField(json, "ForceValue", config.ForceValue);
}

}  // namespace services
