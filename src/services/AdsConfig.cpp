/*
 * Converts an AdsConfig to and from JSON, with one table of keys and member pointers serving both
 * directions. Renaming a key in kFields therefore changes what is written and what is accepted at
 * once, and configurations already saved under the old key no longer match.
 */
#include "services/AdsConfig.h"

#include "services/JsonRecordField.h"

namespace services {
namespace {

// The members in file order.
constexpr std::tuple kFields{JsonRecordField{"AndroidAppId", &AdsConfig::AndroidAppId},
                             JsonRecordField{"AndroidInterstitialID", &AdsConfig::AndroidInterstitialID},
                             JsonRecordField{"AndroidBannerID", &AdsConfig::AndroidBannerID},
                             JsonRecordField{"AndroidMrecID", &AdsConfig::AndroidMrecID},
                             JsonRecordField{"IosAppId", &AdsConfig::IosAppId},
                             JsonRecordField{"IosInterstitialID", &AdsConfig::IosInterstitialID},
                             JsonRecordField{"IosBannerID", &AdsConfig::IosBannerID},
                             JsonRecordField{"IosMrecID", &AdsConfig::IosMrecID}};

}  // namespace

void to_json(engine::Json& json, const AdsConfig& config) { WriteRecordFields(json, config, kFields); }

// Overwrites members of an existing config, so the caller supplies the object.
void from_json(const engine::Json& json, AdsConfig& config) { ReadRecordFields(json, config, kFields); }

}  // namespace services
