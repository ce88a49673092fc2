/*
 * Keeps the ad package's state in one function-local static and forwards shows, closes and queries
 * to a single overlay object. The overlay is built on first need, by Initialize or by the first
 * show or text; the state only observes it, and the overlay's destructor clears the pointer.
 * Closing and querying never build it: without an overlay nothing is showing. The settings are
 * also read on first use, so a SetSettings made before that keeps the packaged file from being
 * read.
 */
#include "engine/ads/AdMediation.h"

#include <optional>

#include "engine/ads/AdOverlay.h"
#include "engine/core/Debug.h"
#include "engine/core/FrameTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/lang/Translation.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

struct State {
  std::optional<AdSettings> settings;
  bool consent = false;
  bool initialized = false;
  double initializedAt = 0.0;
  AdOverlay* overlay = nullptr;
};

State& S() {
  static State s;
  return s;
}

// Both kinds count for both availability checks, so an interstitial on screen also makes the
// rewarded video unavailable, and the reverse.
bool IsFullScreenAdShowing() {
  const AdOverlay* overlay = S().overlay;
  return overlay && (overlay->isInterstitialShowing() || overlay->isRewardedVideoShowing());
}

std::string BannerCaption() {
  return S().consent ? TrLater("Test ad \xC2\xB7 personalised") : TrLater("Test ad \xC2\xB7 not personalised");
}

}  // namespace

AdOverlay& AdMediation::Overlay() {
  State& s = S();
  if (!s.overlay) {
    GameObject* root = GameObject::Create("AdMediation");
    GameObject::DontDestroyOnLoad(root);
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>()->SetSortingOrder(kSortingOrder);
    s.overlay = root->AddComponent<AdOverlay>();
    // Build creates the objects that the overlay's other methods use without a null check, so it
    // has to run before the overlay is handed out.
    s.overlay->Build();
  }
  return *s.overlay;
}

void AdMediation::ForgetOverlay(const AdOverlay* overlay) {
  // The comparison matters after a Reset: an old overlay destroyed once a new one has been built
  // must not clear the pointer to the new one.
  if (S().overlay == overlay) S().overlay = nullptr;
}

void AdMediation::SetUserConsent(bool consent) { S().consent = consent; }
bool AdMediation::userConsent() { return S().consent; }

void AdMediation::Initialize() {
  State& s = S();
  if (s.initialized) return;
  s.initialized = true;
  s.initializedAt = FrameTime::realtimeSinceStartup();
  Overlay();
}

bool AdMediation::isInitialized() { return S().initialized; }

bool AdMediation::IsBannerAvailable() {
  const State& s = S();
  const float wait = settings().bannerReadySeconds;
  // A negative wait means never. With a wait of 2 and a start at 10.0 s, the banner is ready from
  // 12.0 s on.
  return s.initialized && wait >= 0.0f && FrameTime::realtimeSinceStartup() - s.initializedAt >= wait;
}

void AdMediation::ShowBanner(BannerPosition, BannerType) {
  if (!IsBannerAvailable()) {
    Debug::Log("Ads: no banner ready, nothing shown");
    return;
  }
  // The caption is made at the show, so a later change of consent appears only with the next
  // ShowBanner.
  Overlay().ShowBanner(BannerCaption());
}

void AdMediation::HideBanner() {
  if (S().overlay) S().overlay->HideBanner();
}

bool AdMediation::isBannerShowing() { return S().overlay && S().overlay->isBannerShowing(); }

float AdMediation::BannerScreenFraction() {
  const Camera* camera = Camera::main();
  // The orthographic size is half the view's height, so the fallback of 5 gives a height of 10
  // units. At 0.01 units per reference pixel the strip then covers 80 * 0.01 / 10 = 0.08 of the
  // screen.
  const float viewHeight = 2.0f * (camera ? camera->orthographicSize() : 5.0f);
  return kBannerHeight * Canvas::UnitsPerReferencePixel() / viewHeight;
}

bool AdMediation::IsInterstitialAvailable() { return settings().interstitialReady && !IsFullScreenAdShowing(); }

void AdMediation::ShowInterstitial(std::function<void()> onClosed) {
  if (!IsInterstitialAvailable()) {
    Debug::Log("Ads: no interstitial ready, nothing shown");
    return;
  }
  Overlay().ShowInterstitial(std::move(onClosed));
}

bool AdMediation::isInterstitialShowing() { return S().overlay && S().overlay->isInterstitialShowing(); }

void AdMediation::CloseInterstitial() {
  if (S().overlay) S().overlay->CloseInterstitial();
}

bool AdMediation::IsRewardedVideoAvailable() { return settings().rewardedReady && !IsFullScreenAdShowing(); }

void AdMediation::ShowRewardedVideo(std::function<void(bool completed)> onCompleted) {
  if (!IsRewardedVideoAvailable()) {
    Debug::Log("Ads: no rewarded video ready, nothing shown");
    return;
  }
  Overlay().ShowRewardedVideo(settings().rewardedSeconds, std::move(onCompleted));
}

bool AdMediation::isRewardedVideoShowing() { return S().overlay && S().overlay->isRewardedVideoShowing(); }

float AdMediation::rewardedSecondsLeft() { return S().overlay ? S().overlay->rewardedSecondsLeft() : 0.0f; }

void AdMediation::CloseRewardedVideo() {
  if (S().overlay) S().overlay->CloseRewardedVideo();
}

bool AdMediation::isDebug() { return settings().debug; }

void AdMediation::WriteOnScreen(const std::string& text) { Overlay().WriteText(text); }

const std::string& AdMediation::onScreenText() {
  // The text is returned by reference, so the empty one has to outlive the call.
  static const std::string none;
  return S().overlay ? S().overlay->text() : none;
}

const AdSettings& AdMediation::settings() {
  State& s = S();
  if (!s.settings) s.settings = AdSettings::Packaged();
  return *s.settings;
}

void AdMediation::SetSettings(const AdSettings& settings) { S().settings = settings; }

void AdMediation::Reset() {
  State& s = S();
  if (s.overlay) GameObject::Destroy(s.overlay->gameObject());
  // Dropping the pointer at once makes the next use build a fresh overlay, whether or not the old
  // object is gone by then.
  s = State{};
}

}  // namespace engine
