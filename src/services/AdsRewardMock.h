#pragma once
#include "services/IAdsRewardService.h"

namespace services {

// A rewarded-video service whose video is always ready and always watched to the end.
class AdsRewardMock : public IAdsRewardService {
 public:
  void Init() override;
  void ShowAds(std::function<void()> rewardCallback, std::function<void()> notRewardCallback) override;
  bool IsAdsAvailable() const override;
};

}  // namespace services
