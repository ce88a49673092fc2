/*
 * Builds the placeholder ads once as hidden children of this object, then shows and hides them by
 * switching them active. A panel's active flag is the only record of whether its ad is up: the
 * queries, the refusal of a second full-screen ad and the close methods all read it. The close
 * buttons come back here through AdMediation, while Escape calls the same close methods directly.
 * Ending an ad hides its panel and hands the stored callback to a routine that calls it a frame
 * later. Build must come first, since the other methods use the objects it creates.
 */
#include "engine/ads/AdOverlay.h"

#include <cmath>
#include <utility>

#include "engine/ads/AdMediation.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/lang/TextFormat.h"
#include "engine/lang/Translation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Input.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIImage.h"

namespace engine {
namespace {

constexpr float kDebugTextSeconds = 4.0f;
constexpr Color kPanelColor = Color::FromRgb(0x10131D, 0.97f);
constexpr Color kBannerColor = Color::FromRgb(0x2A3146);
constexpr Color kButtonColor = Color::FromRgb(0x4A5573);
constexpr Color kAccentColor = Color::FromRgb(0xFCC113);
constexpr Color kTextColor = Color::FromRgb(0xE6E9F2);

// An interface rectangle placed by anchors and reference-pixel offsets.
GameObject* CreateRect(const char* name, GameObject& parent, const Vector2& anchorMin, const Vector2& anchorMax,
                       const Vector2& offsetMin = {}, const Vector2& offsetMax = {}) {
  GameObject* object = GameObject::Create(name, parent.transform());
  auto* rect = object->AddComponent<RectTransform>();
  rect->SetAnchors(anchorMin, anchorMax);
  rect->SetOffsets(offsetMin, offsetMax);
  return object;
}

UIImage* AddImage(GameObject& object, const Color& color) {
  auto* image = object.AddComponent<UIImage>();
  image->SetColor(color);
  return image;
}

TextLabel* AddLabel(GameObject& parent, const char* name, const std::string& text, float size, const Vector2& anchorMin,
                    const Vector2& anchorMax, const Color& color = kTextColor) {
  GameObject* object = CreateRect(name, parent, anchorMin, anchorMax);
  auto* label = object->AddComponent<TextLabel>();
  label->SetText(text);
  label->SetFontSize(size);
  label->SetColor(color);
  label->SetFitWidth(true);
  return label;
}

// A full-screen panel that takes every tap, titled, with a close button at its top right.
GameObject* CreatePanel(GameObject& root, const char* name, const std::string& title, std::function<void()> onClose) {
  GameObject* panel = CreateRect(name, root, {0, 0}, {1, 1});
  AddImage(*panel, kPanelColor);
  AddLabel(*panel, "Title", title, 48, {0.1f, 0.55f}, {0.9f, 0.65f});
  AddLabel(*panel, "Notice", TrLater("Test ad"), 28, {0.1f, 0.48f}, {0.9f, 0.53f}, kAccentColor);
  // Both anchors are the panel's top right corner, so the offsets alone make the button's box: 150
  // by 70 reference pixels, 30 from the right edge and 40 from the top.
  GameObject* close = CreateRect(TrLater("Close"), *panel, {1, 1}, {1, 1}, {-180, -110}, {-30, -40});
  AddImage(*close, kButtonColor);
  close->AddComponent<Button>()->AddListener(std::move(onClose));
  AddLabel(*close, "Text", TrLater("Close"), 30, {0, 0}, {1, 1});
  panel->SetActive(false);
  return panel;
}

}  // namespace

// AdMediation holds a bare pointer to the overlay; clearing it here makes the next use build a new
// one instead of reaching a destroyed object.
AdOverlay::~AdOverlay() { AdMediation::ForgetOverlay(this); }

void AdOverlay::Build() {
  GameObject& root = *gameObject();

  m_Banner = CreateRect("Banner", root, {0, 0}, {1, 0}, {0, 0}, {0, AdMediation::kBannerHeight});
  AddImage(*m_Banner, kBannerColor);
  m_BannerCaption = AddLabel(*m_Banner, "Caption", "", 26, {0.05f, 0.1f}, {0.95f, 0.9f});
  m_Banner->SetActive(false);

  m_Interstitial =
      CreatePanel(root, "Interstitial", TrLater("Interstitial ad"), [] { AdMediation::CloseInterstitial(); });

  m_Rewarded = CreatePanel(root, "RewardedVideo", TrLater("Rewarded video"), [] { AdMediation::CloseRewardedVideo(); });
  m_RewardedCountdown = AddLabel(*m_Rewarded, "Countdown", "", 34, {0.1f, 0.38f}, {0.9f, 0.44f});
  GameObject* bar = CreateRect("Progress", *m_Rewarded, {0.15f, 0.33f}, {0.85f, 0.33f}, {0, -6}, {0, 6});
  AddImage(*bar, kButtonColor)->SetRaycastTarget(false);
  GameObject* fill = CreateRect("Fill", *bar, {0, 0}, {1, 1});
  m_RewardedProgress = AddImage(*fill, kAccentColor);
  m_RewardedProgress->SetType(UIImage::Type::Filled);
  m_RewardedProgress->SetFillMethod(UIImage::FillMethod::Horizontal);
  m_RewardedProgress->SetRaycastTarget(false);

  m_DebugLine = CreateRect("DebugText", root, {0, 1}, {1, 1}, {20, -200}, {-20, -130});
  m_DebugText = m_DebugLine->AddComponent<TextLabel>();
  m_DebugText->SetFontSize(28);
  m_DebugText->SetColor(kAccentColor);
  m_DebugText->SetFitWidth(true);
  m_DebugLine->SetActive(false);
}

void AdOverlay::Update() {
  static const std::string kEscape = "Escape";
  if (!Input::GetKeyDown(kEscape)) return;
  if (isInterstitialShowing()) {
    Input::ConsumeKey(kEscape);
    CloseInterstitial();
  } else if (isRewardedVideoShowing()) {
    Input::ConsumeKey(kEscape);
    CloseRewardedVideo();
  }
}

void AdOverlay::ShowBanner(const std::string& caption) {
  m_BannerCaption->SetText(caption);
  m_Banner->SetActive(true);
}

void AdOverlay::HideBanner() { m_Banner->SetActive(false); }

bool AdOverlay::isBannerShowing() const { return m_Banner->activeSelf(); }

void AdOverlay::ShowInterstitial(std::function<void()> onClosed) {
  // A second show while an ad is up would overwrite a callback still waiting for its close.
  if (isInterstitialShowing() || isRewardedVideoShowing()) return;
  m_OnInterstitialClosed = std::move(onClosed);
  m_Interstitial->SetActive(true);
}

void AdOverlay::CloseInterstitial() {
  if (!isInterstitialShowing()) return;
  m_Interstitial->SetActive(false);
  // The callback moves into the routine and the member is emptied, so a show made before the next
  // frame can store its own without disturbing this one.
  StartRoutine(DeliverNextFrame(std::exchange(m_OnInterstitialClosed, nullptr)));
}

bool AdOverlay::isInterstitialShowing() const { return m_Interstitial->activeSelf(); }

void AdOverlay::ShowRewardedVideo(float seconds, std::function<void(bool)> onCompleted) {
  if (isInterstitialShowing() || isRewardedVideoShowing()) return;
  m_OnRewardedCompleted = std::move(onCompleted);
  // The timer has to start and the panel be active before ShowSecondsLeft: it reads both, and a
  // hidden panel counts as 0 seconds left, which would show the text for an earned reward.
  m_RewardedTimer.Start(seconds);
  m_Rewarded->SetActive(true);
  ShowSecondsLeft();
  m_CountdownRoutine = StartRoutine(Countdown());
}

void AdOverlay::CloseRewardedVideo() {
  if (!isRewardedVideoShowing()) return;
  // Left running, the countdown would go on behind the hidden panel and call EndRewardedVideo a
  // second time, with true.
  StopRoutine(m_CountdownRoutine);
  EndRewardedVideo(false);
}

bool AdOverlay::isRewardedVideoShowing() const { return m_Rewarded->activeSelf(); }

float AdOverlay::rewardedSecondsLeft() const {
  if (!isRewardedVideoShowing()) return 0.0f;
  return m_RewardedTimer.secondsLeft();
}

void AdOverlay::WriteText(const std::string& text) {
  m_Text = text;
  m_DebugText->SetText(text);
  m_DebugLine->SetActive(true);
  // The routine of an earlier text would clear the new one too soon. With texts written at 0 s and
  // 3 s, the second stays until 7 s instead of vanishing at 4 s.
  StopRoutine(m_TextRoutine);
  m_TextRoutine = StartRoutine(ClearTextAfter(kDebugTextSeconds));
}

Routine AdOverlay::Countdown() {
  // Even a video of no length is on screen for a frame.
  do {
    co_await NextFrame{};
    ShowSecondsLeft();
  } while (m_RewardedTimer.isRunning());
  EndRewardedVideo(true);
}

Routine AdOverlay::DeliverNextFrame(std::function<void()> callback) {
  co_await NextFrame{};
  // A show may come without a callback, and calling an empty function would throw.
  if (callback) callback();
}

Routine AdOverlay::ClearTextAfter(float seconds) {
  co_await WaitForSecondsRealtime{seconds};
  m_Text.clear();
  m_DebugText->SetText("");
  m_DebugLine->SetActive(false);
}

void AdOverlay::EndRewardedVideo(bool completed) {
  m_Rewarded->SetActive(false);
  auto callback = std::exchange(m_OnRewardedCompleted, nullptr);
  // Binding the result lets DeliverNextFrame, which takes a callback without arguments, serve both
  // kinds of ad. The wrapper itself is never empty, so the callback inside it needs its own test.
  StartRoutine(DeliverNextFrame([callback = std::move(callback), completed] {
    if (callback) callback(completed);
  }));
}

void AdOverlay::ShowSecondsLeft() {
  const float left = rewardedSecondsLeft();
  // Rounding up keeps a number on screen until the time is really over: 4.2 s left reads 5, 0.3 s
  // reads 1, and only 0 switches to the earned text.
  const int whole = static_cast<int>(std::ceil(left));
  m_RewardedCountdown->SetText(whole > 0 ? FormatText(Tr("Reward in %d s"), {std::to_string(whole)})
                                         : std::string(TrLater("Reward earned")));
  // The bar fills as the time runs down: with a quarter of the length left it stands at 0.75.
  m_RewardedProgress->SetFillAmount(1.0f - m_RewardedTimer.fractionLeft());
}

}  // namespace engine
