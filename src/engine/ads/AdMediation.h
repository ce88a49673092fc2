#pragma once
#include <functional>
#include <string>

#include "engine/ads/AdSettings.h"

namespace engine {

class AdOverlay;

// The game's ad package: one shared façade over banners, interstitials and rewarded
// videos. No ad network stands behind it. Its ads are placeholders drawn by the engine on
// a canvas of their own (in the persistent scene, above every other canvas), and they
// behave as a network's ads do:
// - a show is refused, without a callback, while that kind of ad is not ready;
// - the banner strip and the full-screen ads take every tap that lands on them, so the
//   game behind a full-screen ad cannot be played;
// - each show's callback is called exactly once, on the main thread, from the frame loop
//   in the frame after the ad has gone from the screen;
// - a rewarded video runs on real time, so a paused game (time scale 0) still counts it
//   down; it stands still while the application is paused (a video stops while its app
//   is away), and only a video that ran to its end counts as completed.
// Readiness, the video's length and the debug switch come from AdSettings.
class AdMediation {
 public:
  enum class BannerPosition { Bottom };
  // As wide as the screen.
  enum class BannerType { Smart };

  // Above every canvas of the game.
  static constexpr int kSortingOrder = 1000;
  // The banner strip's height, in pixels of the interface's reference resolution.
  static constexpr float kBannerHeight = 80.0f;

  // Whether the player agreed to personalised ads. The placeholders only say which kind
  // they are.
  static void SetUserConsent(bool consent);
  static bool userConsent();
  // Starts the package; the banner's readiness counts from here. Calling it again does
  // nothing.
  static void Initialize();
  static bool isInitialized();

  static bool IsBannerAvailable();
  // Shows the banner strip when one is ready; it stays until hidden.
  static void ShowBanner(BannerPosition position, BannerType type);
  static void HideBanner();
  static bool isBannerShowing();
  // The part of the screen's height the banner strip covers (shown or not), so that a
  // layout can keep the board clear of it.
  static float BannerScreenFraction();

  // Ready when the settings say so and no full-screen ad is up. Full-screen ads need no
  // initialisation.
  static bool IsInterstitialAvailable();
  // onClosed runs once the player has closed the ad.
  static void ShowInterstitial(std::function<void()> onClosed);
  static bool isInterstitialShowing();
  // What the interstitial's close button does.
  static void CloseInterstitial();

  static bool IsRewardedVideoAvailable();
  // onCompleted learns whether the video ran to its end (true) or was closed early.
  static void ShowRewardedVideo(std::function<void(bool completed)> onCompleted);
  static bool isRewardedVideoShowing();
  // Real seconds until the showing video counts as watched; 0 when none is showing.
  static float rewardedSecondsLeft();
  // What the video's close button does: the video ends unwatched.
  static void CloseRewardedVideo();

  static bool isDebug();
  // Shows a line of text over the game for a few seconds (the package's debug output).
  static void WriteOnScreen(const std::string& text);
  // The text last written on screen, while it is shown.
  static const std::string& onScreenText();

  // The settings read from the packaged file on first use, or the last ones set.
  static const AdSettings& settings();
  static void SetSettings(const AdSettings& settings);

  // Back to a package that has not started, with the packaged settings (between tests).
  static void Reset();

 private:
  friend class AdOverlay;
  static AdOverlay& Overlay();
  static void ForgetOverlay(const AdOverlay* overlay);
};

}  // namespace engine
