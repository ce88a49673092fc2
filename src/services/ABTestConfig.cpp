/*
 * Converts an ABTestConfig to and from JSON through a single table, kFields, that pairs each JSON
 * key with a member pointer. Writing and reading share the table, so a key cannot differ between
 * the two; a member added to the struct stays out of the file until it is added there too.
 */
#include "services/ABTestConfig.h"

#include "services/JsonRecordField.h"

namespace services {
namespace {

// The members in file order.
constexpr std::tuple kFields{JsonRecordField{"KeyName", &ABTestConfig::KeyName},
                             JsonRecordField{"IsActive", &ABTestConfig::IsActive},
                             JsonRecordField{"IsOnlyNewInstall", &ABTestConfig::IsOnlyNewInstall},
                             JsonRecordField{"IsOverride", &ABTestConfig::IsOverride},
                             JsonRecordField{"ListEventsAB", &ABTestConfig::ListEventsAB},
                             JsonRecordField{"ListRandomRatio", &ABTestConfig::ListRandomRatio},
                             JsonRecordField{"DefaultValue", &ABTestConfig::DefaultValue},
                             JsonRecordField{"IsForceValue", &ABTestConfig::IsForceValue},
                             JsonRecordField{"ForceValue", &ABTestConfig::ForceValue}};

}  // namespace

void to_json(engine::Json& json, const ABTestConfig& config) { WriteRecordFields(json, config, kFields); }

// Fills the object it is given, going by the same kFields that to_json writes.
void from_json(const engine::Json& json, ABTestConfig& config) { ReadRecordFields(json, config, kFields); }

}  // namespace services
