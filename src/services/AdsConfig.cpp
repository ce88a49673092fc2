#include "services/AdsConfig.h"

#include "services/JsonRecordField.h"

namespace services {

void to_json(engine::Json& json, const AdsConfig& config) {
  json = engine::Json::object();
  json["AndroidAppId"] = config.AndroidAppId;
  json["AndroidInterstitialID"] = config.AndroidInterstitialID;
  json["AndroidBannerID"] = config.AndroidBannerID;
  json["AndroidMrecID"] = config.AndroidMrecID;
  json["IosAppId"] = config.IosAppId;
  json["IosInterstitialID"] = config.IosInterstitialID;
  json["IosBannerID"] = config.IosBannerID;
  json["IosMrecID"] = config.IosMrecID;
}

void from_json(const engine::Json& json, AdsConfig& config) {
  ReadRecordField(json, "AndroidAppId", config.AndroidAppId);
  ReadRecordField(json, "AndroidInterstitialID", config.AndroidInterstitialID);
  ReadRecordField(json, "AndroidBannerID", config.AndroidBannerID);
  ReadRecordField(json, "AndroidMrecID", config.AndroidMrecID);
  ReadRecordField(json, "IosAppId", config.IosAppId);
  ReadRecordField(json, "IosInterstitialID", config.IosInterstitialID);
  ReadRecordField(json, "IosBannerID", config.IosBannerID);
  ReadRecordField(json, "IosMrecID", config.IosMrecID);
}

}  // namespace services
