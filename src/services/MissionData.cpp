#include "services/MissionData.h"

#include "services/JsonRecordField.h"

namespace services {

void to_json(engine::Json& json, const MissionData& data) {
  json = engine::Json::object();
  json["KeyName"] = data.KeyName;
  json["Value"] = data.Value;
  json["IsClaimed"] = data.IsClaimed;
  json["IsDone"] = data.IsDone;
}

void from_json(const engine::Json& json, MissionData& data) {
  ReadRecordField(json, "KeyName", data.KeyName);
  ReadRecordField(json, "Value", data.Value);
  ReadRecordField(json, "IsClaimed", data.IsClaimed);
  ReadRecordField(json, "IsDone", data.IsDone);
}

}  // namespace services
