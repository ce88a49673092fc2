#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/Json.h"
#include "services/ABTestConfig.h"
#include "services/AdsConfig.h"
#include "services/DailyMissionConfig.h"

namespace services {

// The per-app service settings, authored in assets/services_config.json. The game reads
// none of them yet; they travel with the build so that a store build can fill them in.
struct ServicesConfig {
  std::int32_t bundleVersion = 0;
  std::vector<ABTestConfig> abTestConfigs;
  bool IsTestNoAnalytic = false;
  std::vector<DailyMissionConfig> dailyMissionConfigs;
  bool IsNoAds = false;
  AdsConfig PrimaryAdsConfig;
  AdsConfig QuorvexBackupConfig;
  AdsConfig QuorvexConfig4;
  AdsConfig QuorvexConfig5;
  std::string ZelAppId;
  // Never logged; the shipped file leaves it empty, so that no secret sits in the
  // sources: a store build puts its own in the packaged file.
  std::string SecretKey;
  bool IsLoginOldNick = false;
  std::string GDPR_KEY;

  // Reads a configuration file. Nothing when the file cannot be read, is not JSON, or a
  // member is missing or of the wrong type; `error` is then one line naming the file and
  // the member.
  static std::optional<ServicesConfig> Load(const std::string& path, std::string& error);
  // The same over text already read; `source` names it in the error line.
  static std::optional<ServicesConfig> Parse(std::string_view text, const std::string& source, std::string& error);

  // The packaged configuration, read on first use. If it cannot be read the error is
  // logged once and an empty configuration is used: nothing in the game depends on it.
  static const ServicesConfig& Packaged();
  static std::string PackagedPath();
};

void to_json(engine::Json& json, const ServicesConfig& config);
void from_json(const engine::Json& json, ServicesConfig& config);

}  // namespace services
