#pragma once
#include <optional>
#include <string>

namespace engine {

// How the ad placeholders behave: when each kind of ad is ready, how long a rewarded
// video runs, and whether the ad package reports on screen. Read from assets/ads.json so
// that a build or a test session can try a slow banner or no videos without compiling.
struct AdSettings {
  // Real seconds from initialisation until a banner is ready; negative: never.
  float bannerReadySeconds = 0.0f;
  bool interstitialReady = true;
  bool rewardedReady = true;
  // Real seconds a rewarded video runs before it counts as watched.
  float rewardedSeconds = 3.0f;
  bool debug = false;

  bool operator==(const AdSettings&) const = default;

  // A member left out of the text keeps its default. Nothing when the text is not a JSON
  // object or a member has the wrong type or an impossible value, with `error` naming
  // the source and the member.
  static std::optional<AdSettings> Parse(const std::string& text, const std::string& source, std::string& error);
  static std::optional<AdSettings> Load(const std::string& path, std::string& error);

  // The packaged settings. When they cannot be read, one error line is logged and the
  // defaults are used: ads are not worth stopping the game for.
  static AdSettings Packaged();
  static std::string PackagedPath();
};

}  // namespace engine
