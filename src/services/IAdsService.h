#pragma once
#include <functional>

#include "services/AdsConfig.h"

namespace services {

// Banners and full-screen (interstitial) ads.
class IAdsService {
 public:
  virtual ~IAdsService() = default;

  virtual void Init(const AdsConfig& config) = 0;
  // closeCallback runs once, when the ad has closed.
  virtual void ShowFullAds(std::function<void()> closeCallback) = 0;
  virtual void LoadFullAds(std::function<void()> loadedCallback) = 0;
  virtual bool IsFullAdsLoaded() const = 0;
  virtual void LoadAndShowBannerBot() = 0;
  virtual void LoadAndShowBannerTop() = 0;
  virtual void LoadBannerBot() = 0;
  virtual void LoadBannerTop() = 0;
  virtual void ShowBanner(bool isRefreshBanner) = 0;
  virtual void HideBanner() = 0;
  virtual void RefreshBanner() = 0;
  virtual void ShutDown() = 0;
};

}  // namespace services
