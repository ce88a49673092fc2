#pragma once
#include <string>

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

}  // namespace services
