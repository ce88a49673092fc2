#pragma once
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/time/RealTimer.h"

namespace engine {

class GameObject;
class TextLabel;
class UIImage;

// The ad package's placeholders, on the canvas object that AdMediation keeps in the
// persistent scene: the banner strip, the interstitial and the rewarded video (each a
// full-screen panel that swallows taps, with a close button), and a line of debug text.
// It also times the video and hands each show's callback to the frame loop, so the
// callback runs in the frame after its panel has gone. Escape is a full-screen ad's close
// button, as the back key is on a phone.
class AdOverlay : public Behaviour {
 public:
  ~AdOverlay() override;

  // Creates the placeholders, hidden, under this object.
  void Build();

  // Escape closes the full-screen ad that is up, and is used up: the game behind it does
  // not act on the same press.
  void Update() override;

  void ShowBanner(const std::string& caption);
  void HideBanner();
  bool isBannerShowing() const;

  void ShowInterstitial(std::function<void()> onClosed);
  void CloseInterstitial();
  bool isInterstitialShowing() const;

  void ShowRewardedVideo(float seconds, std::function<void(bool)> onCompleted);
  void CloseRewardedVideo();
  bool isRewardedVideoShowing() const;
  float rewardedSecondsLeft() const;

  void WriteText(const std::string& text);
  const std::string& text() const { return m_Text; }

 private:
  Routine Countdown();
  Routine DeliverNextFrame(std::function<void()> callback);
  Routine ClearTextAfter(float seconds);
  void EndRewardedVideo(bool completed);
  void ShowSecondsLeft();

  GameObject* m_Banner = nullptr;
  TextLabel* m_BannerCaption = nullptr;
  GameObject* m_Interstitial = nullptr;
  GameObject* m_Rewarded = nullptr;
  TextLabel* m_RewardedCountdown = nullptr;
  UIImage* m_RewardedProgress = nullptr;
  GameObject* m_DebugLine = nullptr;
  TextLabel* m_DebugText = nullptr;

  std::function<void()> m_OnInterstitialClosed;
  std::function<void(bool)> m_OnRewardedCompleted;
  // The video's length, on the clock that stands still while the application is paused,
  // as a video stops while its app is away.
  RealTimer m_RewardedTimer;
  RoutineHandle m_CountdownRoutine;
  RoutineHandle m_TextRoutine;
  std::string m_Text;
};

}  // namespace engine
