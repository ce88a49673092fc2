/*
 * Stands in for an ad network by doing nothing except call the callbacks it is given, if they are
 * not empty.
 */
#include "services/AdsMock.h"

namespace services {

void AdsMock::Init(const AdsConfig&) {}

// The callback runs before this returns, so callers must be ready for that.
void AdsMock::ShowFullAds(std::function<void()> closeCallback) {
  if (closeCallback) closeCallback();
}

void AdsMock::LoadFullAds(std::function<void()> loadedCallback) {
  if (loadedCallback) loadedCallback();
}

bool AdsMock::IsFullAdsLoaded() const { return true; }
void AdsMock::LoadAndShowBannerBot() {}
void AdsMock::LoadAndShowBannerTop() {}
void AdsMock::LoadBannerBot() {}
void AdsMock::LoadBannerTop() {}
void AdsMock::ShowBanner(bool) {}
void AdsMock::HideBanner() {}
void AdsMock::RefreshBanner() {}
void AdsMock::ShutDown() {}

}  // namespace services
