/*
 * Connects one surviving scene object to the ad mediation package. Awake settles which instance
 * lives on and starts the wait for a banner, and OnEnable then initializes the package. The
 * package's callbacks are plain functions, so they find their way back through Ins.
 */
#include "services/AdsManager.h"

#include <string>

#include "engine/ads/AdMediation.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace services {

using engine::AdMediation;

AdsManager* AdsManager::Ins = nullptr;

namespace {

// Silent unless the package is in debug mode; then the text goes to the log and the screen.
void Report(const std::string& text) {
  if (!AdMediation::isDebug()) return;
  engine::Debug::Log(text);
  AdMediation::WriteOnScreen(text);
}

// The package may answer after this manager is gone (the app is closing): then nobody
// listens.
void ClosedCallback() {
  if (AdsManager::Ins) AdsManager::Ins->InterstitialClosed();
}

void CompletedCallback(bool completed) {
  if (AdsManager::Ins) AdsManager::Ins->CompleteMethod(completed);
}

}  // namespace

void AdsManager::Awake() {
  // A second instance destroys its own object and leaves Ins alone.
  if (Ins && Ins != this) {
    engine::GameObject::Destroy(gameObject());
    return;
  }
  Ins = this;
  engine::GameObject::DontDestroyOnLoad(gameObject());
  StartRoutine(ShowBannerWhenReady());
}

void AdsManager::OnEnable() {
  // Keeps a duplicate turned away by Awake from initializing the package again.
  if (Ins != this) return;
  AdMediation::SetUserConsent(false);
  AdMediation::Initialize();
}

void AdsManager::OnDestroy() {
  // A duplicate's destruction must not clear the survivor's pointer.
  if (Ins == this) Ins = nullptr;
}

engine::Routine AdsManager::ShowBannerWhenReady() {
  // The routine starts in Awake, before OnEnable initializes the package, so it has to wait here.
  co_await engine::WaitUntil{[] { return AdMediation::IsBannerAvailable(); }};
  AdMediation::ShowBanner(AdMediation::BannerPosition::Bottom, AdMediation::BannerType::Smart);
}

void AdsManager::ShowBanner() {
  if (AdMediation::IsBannerAvailable())
    AdMediation::ShowBanner(AdMediation::BannerPosition::Bottom, AdMediation::BannerType::Smart);
}

void AdsManager::HideBanner() {
  if (AdMediation::IsBannerAvailable()) AdMediation::HideBanner();
}

void AdsManager::Full() {
  // Without a loaded ad nothing happens and no callback comes.
  if (AdMediation::IsInterstitialAvailable()) AdMediation::ShowInterstitial(ClosedCallback);
}

void AdsManager::Video() {
  if (AdMediation::IsRewardedVideoAvailable()) AdMediation::ShowRewardedVideo(CompletedCallback);
}

void AdsManager::InterstitialClosed() { Report("Interstitial closed -> Resume Game "); }

void AdsManager::CompleteMethod(bool completed) { Report(std::string("Completed ") + (completed ? "True" : "False")); }

}  // namespace services
