#pragma once
#include <functional>

namespace services {

// Rewarded videos: the reward follows only a video watched to its end.
class IAdsRewardService {
 public:
  virtual ~IAdsRewardService() = default;

  virtual void Init() = 0;
  // Exactly one of the two callbacks runs, once, after the video has gone.
  virtual void ShowAds(std::function<void()> rewardCallback, std::function<void()> notRewardCallback) = 0;
  virtual bool IsAdsAvailable() const = 0;
};

}  // namespace services
