#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace services {

// Starts the ad package and keeps a banner at the bottom of the screen from then on. The
// first instance survives scene loads; one in a later scene removes itself. It also
// offers one-call interstitials and rewarded videos, reported in the package's debug mode.
// It must sit on a root object, since only a root object can outlive its scene.
class AdsManager : public engine::Behaviour {
 public:
  // The surviving instance, or nullptr.
  static AdsManager* Ins;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

  void ShowBanner();
  void HideBanner();
  void Full();
  void Video();
  void InterstitialClosed();
  void CompleteMethod(bool completed);

 private:
  engine::Routine ShowBannerWhenReady();
};

}  // namespace services
