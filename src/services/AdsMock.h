#pragma once
#include "services/IAdsService.h"

namespace services {

// An ad service that shows nothing: a full-screen ad is always ready and closes at once.
class AdsMock : public IAdsService {
 public:
  void Init(const AdsConfig& config) override;
  void ShowFullAds(std::function<void()> closeCallback) override;
  void LoadFullAds(std::function<void()> loadedCallback) override;
  bool IsFullAdsLoaded() const override;
  void LoadAndShowBannerBot() override;
  void LoadAndShowBannerTop() override;
  void LoadBannerBot() override;
  void LoadBannerTop() override;
  void ShowBanner(bool isRefreshBanner) override;
  void HideBanner() override;
  void RefreshBanner() override;
  void ShutDown() override;
};

}  // namespace services
