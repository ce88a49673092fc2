/*
 * Reads the services' configuration from a JSON object and writes it back, both driven by the
 * table kFields. Load passes a file's text to Parse, which checks the shape first and then reads
 * member by member, turning JSON exceptions into an error text. Packaged does this once and keeps
 * the result, or a default-built configuration when loading fails, so its callers have no failure
 * to handle.
 */
#include "services/ServicesConfig.h"

#include "engine/core/Debug.h"
#include "engine/io/AssetFolder.h"
#include "engine/io/TextFile.h"
#include "services/JsonRecordField.h"

namespace services {
namespace {

// The members in file order, each read on its own so that an error names its member.
constexpr std::tuple kFields{JsonRecordField{"bundleVersion", &ServicesConfig::bundleVersion},
                             JsonRecordField{"abTestConfigs", &ServicesConfig::abTestConfigs},
                             JsonRecordField{"IsTestNoAnalytic", &ServicesConfig::IsTestNoAnalytic},
                             JsonRecordField{"dailyMissionConfigs", &ServicesConfig::dailyMissionConfigs},
                             JsonRecordField{"IsNoAds", &ServicesConfig::IsNoAds},
                             JsonRecordField{"PrimaryAdsConfig", &ServicesConfig::PrimaryAdsConfig},
                             JsonRecordField{"QuorvexBackupConfig", &ServicesConfig::QuorvexBackupConfig},
                             JsonRecordField{"QuorvexConfig4", &ServicesConfig::QuorvexConfig4},
                             JsonRecordField{"QuorvexConfig5", &ServicesConfig::QuorvexConfig5},
                             JsonRecordField{"ZelAppId", &ServicesConfig::ZelAppId},
                             JsonRecordField{"SecretKey", &ServicesConfig::SecretKey},
                             JsonRecordField{"IsLoginOldNick", &ServicesConfig::IsLoginOldNick},
                             JsonRecordField{"GDPR_KEY", &ServicesConfig::GDPR_KEY}};

}  // namespace

void to_json(engine::Json& json, const ServicesConfig& config) { WriteRecordFields(json, config, kFields); }

void from_json(const engine::Json& json, ServicesConfig& config) { ReadRecordFields(json, config, kFields); }

// source is used only to begin the error messages, so the text need not come from a file.
std::optional<ServicesConfig> ServicesConfig::Parse(std::string_view text, const std::string& source,
                                                    std::string& error) {
  const std::optional<engine::Json> json = engine::JsonParse(text);
  if (!json) {
    error = source + ": not valid JSON";
    return std::nullopt;
  }
  // An array or a bare number is valid JSON too, so it gets past the parse and has to be turned
  // away before members are looked up by name.
  if (!json->is_object()) {
    error = source + ": must hold one JSON object";
    return std::nullopt;
  }
  ServicesConfig config;
  bool ok = true;
  ForEachRecordField(config, kFields, [&](const char* name, auto& field) {
    // The lambda returns nothing that could end the walk over the table, so after a failure the
    // remaining members are passed over and the first error is kept.
    if (!ok) return;
    try {
      ReadRecordField(*json, name, field);
    } catch (const engine::Json::exception& problem) {
      // Only the JSON library's exceptions become an error text, such as one starting with the
      // source and then member "IsNoAds"; other exceptions go on to the caller.
      error = source + ": member \"" + name + "\": " + problem.what();
      ok = false;
    }
  });
  // Members ahead of the failed one are already filled in, so the partial configuration is dropped
  // rather than returned.
  if (!ok) return std::nullopt;
  return config;
}

std::optional<ServicesConfig> ServicesConfig::Load(const std::string& path, std::string& error) {
  const auto text = engine::TextFile::Read(path, error);
  // No message is added here, as error was handed to Read.
  if (!text) return std::nullopt;
  return Parse(*text, path, error);
}

const ServicesConfig& ServicesConfig::Packaged() {
  // Runs on the first call only, so a failed load is logged once and not tried again during the
  // run; later calls return the same object.
  static const ServicesConfig config = [] {
    std::string error;
    std::optional<ServicesConfig> loaded = Load(PackagedPath(), error);
    if (loaded) return *loaded;
    engine::Debug::LogError(error + ": using an empty services configuration");
    return ServicesConfig{};
  }();
  return config;
}

std::string ServicesConfig::PackagedPath() {
  return (engine::AssetFolder::Configs() / "services_config.json").string();
}

}  // namespace services
