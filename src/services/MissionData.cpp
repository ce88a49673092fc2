/*
 * Turns a mission's stored progress into JSON and back, with both directions driven by one table,
 * so the keys written are the keys read.
 */
#include "services/MissionData.h"

#include "services/JsonRecordField.h"

namespace services {
namespace {

// The members in file order.
constexpr std::tuple kFields{
    JsonRecordField{"KeyName", &MissionData::KeyName}, JsonRecordField{"Value", &MissionData::Value},
    JsonRecordField{"IsClaimed", &MissionData::IsClaimed}, JsonRecordField{"IsDone", &MissionData::IsDone}};

}  // namespace

void to_json(engine::Json& json, const MissionData& data) { WriteRecordFields(json, data, kFields); }

void from_json(const engine::Json& json, MissionData& data) { ReadRecordFields(json, data, kFields); }

}  // namespace services
