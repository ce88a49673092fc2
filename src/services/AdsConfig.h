#pragma once
#include <string>

#include "engine/io/Json.h"

namespace services {

// The app id and the placement ids of one ad network, per platform.
struct AdsConfig {
  std::string AndroidAppId;
  std::string AndroidInterstitialID;
  std::string AndroidBannerID;
  std::string AndroidMrecID;
  std::string IosAppId;
  std::string IosInterstitialID;
  std::string IosBannerID;
  std::string IosMrecID;

  bool operator==(const AdsConfig&) const = default;
};

void to_json(engine::Json& json, const AdsConfig& config);
// Every member is required, so a configuration with a misspelt id is refused by name.
void from_json(const engine::Json& json, AdsConfig& config);

}  // namespace services
