/*
 * Grants the reward within ShowAds itself and never calls the second callback.
 */
#include "services/AdsRewardMock.h"

namespace services {

void AdsRewardMock::Init() {}

void AdsRewardMock::ShowAds(std::function<void()> rewardCallback, std::function<void()>) {
  if (rewardCallback) rewardCallback();
}

bool AdsRewardMock::IsAdsAvailable() const { return true; }

}  // namespace services
