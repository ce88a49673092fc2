/*
 * Registers three builders that query the ad and audio layers whenever they run, so each yields
 * the state of that moment and none keeps its own.
 */
#include "app/automation/AudioAdsStateSections.h"

#include <string>

#include "app/automation/StateDump.h"
#include "engine/ads/AdMediation.h"
#include "engine/audio/AudioDevice.h"
#include "engine/io/Json.h"

namespace app {

void AudioAdsStateSections::Add() {
  StateDump::AddSection("ads", [] {
    engine::Json ads = engine::Json::object();
    ads["banner"] = engine::AdMediation::isBannerShowing();
    ads["interstitialShowing"] = engine::AdMediation::isInterstitialShowing();
    ads["rewardedShowing"] = engine::AdMediation::isRewardedVideoShowing();
    return ads;
  });
  StateDump::AddSection("sounds", [] {
    engine::Json sounds = engine::Json::array();
    // Names are appended in the order the device lists them, repeats included; with no clips the
    // section is an empty array, not null.
    for (const std::string& name : engine::AudioDevice::PlayedClipNames()) sounds.push_back(name);
    return sounds;
  });
  StateDump::AddSection("music", [] { return engine::Json(engine::AudioDevice::IsPlaying()); });
}

}  // namespace app
