/*
 * Reads the ad settings from JSON text, from a file or from the packaged configuration. Load puts
 * the file reading in front of Parse, and Packaged logs a failed load and falls back to the
 * defaults, so its caller gets settings either way. A member missing from the JSON keeps its
 * default, while the first bad member rejects the whole text with a message naming the source and
 * the member.
 */
#include "engine/ads/AdSettings.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/io/AssetFolder.h"
#include "engine/io/Json.h"
#include "engine/io/TextFile.h"

namespace engine {
namespace {

// Past ten minutes a wait is a typo, not a setting.
constexpr float kLongestWaitSeconds = 600.0f;

bool ReadBool(const Json& root, const char* member, bool& value, const std::string& source, std::string& error) {
  const auto found = root.find(member);
  if (found == root.end()) return true;
  if (!found->is_boolean()) {
    error = source + ": member '" + member + "' must be true or false";
    return false;
  }
  value = found->get<bool>();
  return true;
}

bool ReadSeconds(const Json& root, const char* member, float& value, bool negativeAllowed, const std::string& source,
                 std::string& error) {
  const auto found = root.find(member);
  if (found == root.end()) return true;
  // Anything that is not a number becomes NAN, so the finite test below rejects it with the same
  // message as an out-of-range value.
  const double seconds = found->is_number() ? found->get<double>() : NAN;
  // The upper limit holds in both modes: 600 passes and 600.5 does not. A value of -1 passes only
  // where negatives are allowed.
  if (!std::isfinite(seconds) || (!negativeAllowed && seconds < 0.0) || seconds > kLongestWaitSeconds) {
    error = source + ": member '" + member + "' must be a number of seconds " +
            (negativeAllowed ? "up to 600 (negative: never)" : "from 0 to 600");
    return false;
  }
  value = static_cast<float>(seconds);
  return true;
}

}  // namespace

std::optional<AdSettings> AdSettings::Parse(const std::string& text, const std::string& source, std::string& error) {
  const auto root = JsonParse(text);
  if (!root || !root->is_object()) {
    error = source + ": not a JSON object";
    return std::nullopt;
  }
  AdSettings settings;
  // The chain stops at the first reader that fails, so error describes that member; the settings
  // may be partly filled by then and are dropped.
  if (!ReadSeconds(*root, "bannerReadySeconds", settings.bannerReadySeconds, true, source, error) ||
      !ReadBool(*root, "interstitialReady", settings.interstitialReady, source, error) ||
      !ReadBool(*root, "rewardedReady", settings.rewardedReady, source, error) ||
      !ReadSeconds(*root, "rewardedSeconds", settings.rewardedSeconds, false, source, error) ||
      !ReadBool(*root, "debug", settings.debug, source, error)) {
    return std::nullopt;
  }
  return settings;
}

std::optional<AdSettings> AdSettings::Load(const std::string& path, std::string& error) {
  const auto text = TextFile::Read(path, error);
  if (!text) return std::nullopt;
  return Parse(*text, path, error);
}

AdSettings AdSettings::Packaged() {
  std::string error;
  if (auto loaded = Load(PackagedPath(), error)) return *loaded;
  Debug::LogError(error + "; the ads use their default settings");
  return {};
}

std::string AdSettings::PackagedPath() { return (engine::AssetFolder::Configs() / "ads.json").string(); }

}  // namespace engine
