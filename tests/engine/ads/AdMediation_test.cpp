/*
 * Runs the simulated ads inside a small engine scene and watches what the game behind them
 * notices. The fixture puts one button over the whole screen, so a tap either raises its counter
 * or was held back by an ad. Time passes through FrameLoop steps, and the tests turn seconds into
 * frames to land before or after a deadline. Answers reach the game by callback some frames after
 * an ad closes, so the tests step on before they read them. The settings tests at the end need no
 * scene and check how ads.json is parsed.
 */
#include "engine/ads/AdMediation.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/FrameTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneManager.h"
#include "engine/loop/FrameLoop.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Input.h"
#include "engine/ui/UIImage.h"
#include "support/Taps.h"

namespace {

using engine::AdMediation;
using engine::AdSettings;
using engine::FrameLoop;
using engine::GameObject;

constexpr float kFrame = 1.0f / 60.0f;

// Adding a half rounds to the nearest frame, as 2.8 seconds divided by a float frame may come out
// just under 168 and would be cut to 167.
int FramesFor(float seconds) { return static_cast<int>(seconds / kFrame + 0.5f); }

// A part of the game that acts on Escape, as the keyboard shortcuts do.
class EscapeCounter : public engine::Behaviour {
 public:
  void Update() override {
    if (engine::Input::GetKeyDown("Escape")) ++presses;
  }
  // Stays at its old value when an ad has used up the key press.
  int presses = 0;
};

// A camera and a game interface whose one button covers the whole screen, so that any
// tap that reaches the game counts.
class AdMediationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The engine state is shared by the whole process, so the reset comes before anything is
    // created.
    FrameLoop::ResetAll();
    engine::Screen::SetSize(540, 960);
    // Settings made by an earlier test must not decide which ads are ready here.
    AdMediation::SetSettings(AdSettings{});
    GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    GameObject* canvas = GameObject::Create("GameCanvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    m_GameButton = GameObject::Create("PlayArea", canvas->transform());
    m_GameButton->AddComponent<engine::RectTransform>();
    m_GameButton->AddComponent<engine::UIImage>();
    m_GameButton->AddComponent<engine::Button>()->AddListener([this] { ++m_GameTaps; });
    // One frame passes before the test body, so the new objects have been through the loop before
    // the first tap.
    FrameLoop::Step();
  }
  // The button's listener holds a pointer to this fixture, so the scene is cleared while the
  // fixture still exists.
  void TearDown() override { FrameLoop::ResetAll(); }

  // Whether a tap in the middle of the screen reaches the game.
  bool TapReachesGame() {
    // A tap that gets through stays in the counter, so tests that compare exact counts take their
    // own starting value first.
    const int before = m_GameTaps;
    testsupport::TapScreenPoint({270, 480});
    return m_GameTaps > before;
  }
  static GameObject& AdObject(const char* path1, const char* path2 = nullptr) {
    GameObject* root = nullptr;
    // The ads hang under a root in the persistent scene, not in the game's scene, which is why the
    // search goes through that scene's roots.
    for (const auto& r : engine::SceneManager::PersistentScene().roots())
      if (r->name() == "AdMediation") root = r.get();
    EXPECT_NE(root, nullptr);
    GameObject* found = root->FindChild(path1);
    if (path2) found = found->FindChild(path2);
    EXPECT_NE(found, nullptr);
    return *found;
  }

  GameObject* m_GameButton = nullptr;
  int m_GameTaps = 0;
};

TEST_F(AdMediationTest, InterstitialBlocksTheGameAndReportsItsCloseOnceAfterItHasGone) {
  ASSERT_TRUE(TapReachesGame());
  ASSERT_TRUE(AdMediation::IsInterstitialAvailable());
  std::vector<bool> closedWhileShowing;
  // Each call stores whether the ad was still up, so one vector shows both how often the callback
  // ran and that it ran after the ad had gone.
  AdMediation::ShowInterstitial([&] { closedWhileShowing.push_back(AdMediation::isInterstitialShowing()); });
  FrameLoop::Step();
  EXPECT_TRUE(AdMediation::isInterstitialShowing());
  EXPECT_FALSE(TapReachesGame());
  EXPECT_FALSE(AdMediation::IsInterstitialAvailable()) << "one full-screen ad at a time";
  EXPECT_FALSE(AdMediation::IsRewardedVideoAvailable());
  int refused = 0;
  // A request made while an ad is up is dropped, not queued: its callback has still not run after
  // the first ad closes and more frames pass.
  AdMediation::ShowInterstitial([&] { ++refused; });
  AdMediation::ShowRewardedVideo([&](bool) { ++refused; });

  testsupport::TapCentreOf(AdObject("Interstitial", "Close"));
  EXPECT_FALSE(AdMediation::isInterstitialShowing());
  EXPECT_TRUE(closedWhileShowing.empty()) << "the callback comes in the frame after the ad has gone";
  FrameLoop::StepFrames(5);
  EXPECT_EQ(closedWhileShowing, std::vector<bool>{false});
  EXPECT_EQ(refused, 0);
  EXPECT_TRUE(TapReachesGame());
  EXPECT_TRUE(AdMediation::IsInterstitialAvailable());
}

TEST_F(AdMediationTest, RewardedVideoCompletesOnlyWhenItsRealTimeRanOut) {
  const struct {
    const char* name;
    float timeScale;
    // Counted from the first frame of the show; the 2.8 second case closes with about 0.2 seconds
    // of a 3 second video left.
    std::optional<float> closeAfter;  // seconds; none: watched to the end
    float length;
    bool completed;
  } cases[] = {
      {"watched to the end", 1.0f, std::nullopt, 3.0f, true},
      {"watched while the game is paused", 0.0f, std::nullopt, 3.0f, true},
      {"closed early", 1.0f, 1.0f, 3.0f, false},
      {"closed in its last second", 1.0f, 2.8f, 3.0f, false},
      {"a longer video", 1.0f, std::nullopt, 5.0f, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AdSettings settings;
    settings.rewardedSeconds = c.length;
    AdMediation::SetSettings(settings);
    // A scale of 0 stops game time as a pause does, and the video must still run to its end on
    // real time.
    engine::FrameTime::SetTimeScale(c.timeScale);
    std::vector<bool> answers;
    // Starts as true, so the check below also fails if the callback never ran.
    bool showingAtAnswer = true;
    AdMediation::ShowRewardedVideo([&](bool completed) {
      answers.push_back(completed);
      showingAtAnswer = AdMediation::isRewardedVideoShowing();
    });
    FrameLoop::Step();
    EXPECT_TRUE(AdMediation::isRewardedVideoShowing());
    EXPECT_FALSE(TapReachesGame());
    if (c.closeAfter) {
      FrameLoop::StepFrames(FramesFor(*c.closeAfter));
      EXPECT_GT(AdMediation::rewardedSecondsLeft(), 0.0f);
      testsupport::TapCentreOf(AdObject("RewardedVideo", "Close"));
    } else {
      // For 3 seconds this is 168 frames, and the 24 after it pass the end at 180. The margin of
      // 12 frames on either side leaves room for the extra frames of the steps and taps before.
      FrameLoop::StepFrames(FramesFor(c.length - 0.2f));
      EXPECT_TRUE(answers.empty()) << "no answer before the end";
      FrameLoop::StepFrames(FramesFor(0.4f));
    }
    FrameLoop::StepFrames(3);
    EXPECT_EQ(answers, std::vector<bool>{c.completed});
    EXPECT_FALSE(showingAtAnswer);
    EXPECT_FALSE(AdMediation::isRewardedVideoShowing());
    // Runs past the full length again, so a closed video whose clock went on would give its second
    // answer here.
    FrameLoop::StepFrames(FramesFor(c.length + 1.0f));
    EXPECT_EQ(answers.size(), 1u) << "one answer per show";
    engine::FrameTime::SetTimeScale(1.0f);
    EXPECT_TRUE(TapReachesGame());
  }
}

TEST_F(AdMediationTest, EscapeClosesAFullScreenAdAsItsCloseButtonDoes) {
  // The ads are set up before the game's counter exists, and the counter is then given a frame of
  // its own before any key is pressed.
  AdMediation::Initialize();
  auto* game = GameObject::Create("Game")->AddComponent<EscapeCounter>();
  FrameLoop::Step();
  const auto escape = [] {
    // The key is only queued here; the step after it is the frame in which the ad or the game sees
    // the press.
    engine::Input::OnKey("Escape");
    FrameLoop::Step();
  };

  std::vector<std::string> answers;
  AdMediation::ShowInterstitial([&] { answers.push_back("closed"); });
  FrameLoop::Step();
  escape();
  EXPECT_FALSE(AdMediation::isInterstitialShowing());
  EXPECT_EQ(game->presses, 0) << "the press closed the ad and went no further";

  AdMediation::ShowRewardedVideo([&](bool completed) { answers.push_back(completed ? "watched" : "not watched"); });
  FrameLoop::StepFrames(FramesFor(1.0f));
  ASSERT_GT(AdMediation::rewardedSecondsLeft(), 0.0f);
  escape();
  EXPECT_FALSE(AdMediation::isRewardedVideoShowing());
  EXPECT_EQ(game->presses, 0);
  // Waits longer than the whole video, so a countdown that survived the close would add a
  // "watched".
  FrameLoop::StepFrames(FramesFor(AdSettings{}.rewardedSeconds + 1.0f));
  EXPECT_EQ(answers, (std::vector<std::string>{"closed", "not watched"})) << "one answer per show, no reward";
  EXPECT_TRUE(TapReachesGame());

  // With no full-screen ad up, Escape is the game's, banner or not.
  AdMediation::ShowBanner(AdMediation::BannerPosition::Bottom, AdMediation::BannerType::Smart);
  escape();
  // Exactly one press also shows that the two used by the ads were not passed on late.
  EXPECT_EQ(game->presses, 1);
}

TEST_F(AdMediationTest, AdsThatAreNotReadyAreNotShownAndNeverAnswer) {
  AdSettings settings;
  settings.interstitialReady = false;
  settings.rewardedReady = false;
  // A negative delay means the banner is never ready, while 0 means ready as soon as the package
  // starts.
  settings.bannerReadySeconds = -1.0f;
  AdMediation::SetSettings(settings);
  AdMediation::Initialize();
  EXPECT_FALSE(AdMediation::IsInterstitialAvailable());
  EXPECT_FALSE(AdMediation::IsRewardedVideoAvailable());
  EXPECT_FALSE(AdMediation::IsBannerAvailable());
  int answers = 0;
  AdMediation::ShowInterstitial([&] { ++answers; });
  AdMediation::ShowRewardedVideo([&](bool) { ++answers; });
  AdMediation::ShowBanner(AdMediation::BannerPosition::Bottom, AdMediation::BannerType::Smart);
  // Four seconds is more than the default video of three, enough for an ad that had started unseen
  // to answer.
  FrameLoop::StepFrames(FramesFor(4.0f));
  EXPECT_EQ(answers, 0);
  EXPECT_FALSE(AdMediation::isInterstitialShowing());
  EXPECT_FALSE(AdMediation::isRewardedVideoShowing());
  EXPECT_FALSE(AdMediation::isBannerShowing());
  EXPECT_TRUE(TapReachesGame());
}

TEST_F(AdMediationTest, BannerIsReadyAfterItsDelayFromInitialisation) {
  const struct {
    float readySeconds;
    bool readyAtOnce, readyAfterASecond;
  } cases[] = {{0.0f, true, true}, {0.5f, false, true}, {-1.0f, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.readySeconds);
    // Each case needs a package that has not started, because the delay counts from Initialize.
    FrameLoop::ResetAll();
    AdSettings settings;
    settings.bannerReadySeconds = c.readySeconds;
    AdMediation::SetSettings(settings);
    EXPECT_FALSE(AdMediation::IsBannerAvailable()) << "nothing before the package starts";
    AdMediation::Initialize();
    EXPECT_EQ(AdMediation::IsBannerAvailable(), c.readyAtOnce);
    FrameLoop::StepFrames(FramesFor(1.0f));
    EXPECT_EQ(AdMediation::IsBannerAvailable(), c.readyAfterASecond);
  }
}

TEST_F(AdMediationTest, BannerStripsTheBottomOfTheScreenAndTakesItsTaps) {
  AdMediation::Initialize();
  AdMediation::ShowBanner(AdMediation::BannerPosition::Bottom, AdMediation::BannerType::Smart);
  FrameLoop::Step();
  ASSERT_TRUE(AdMediation::isBannerShowing());
  // 80 of the 960 reference pixels, on a screen of the reference shape.
  EXPECT_FLOAT_EQ(AdMediation::BannerScreenFraction(), 80.0f / 960.0f);
  const int before = m_GameTaps;
  testsupport::TapScreenPoint({270, 20});
  EXPECT_EQ(m_GameTaps, before) << "a tap on the banner stays there";
  testsupport::TapScreenPoint({270, 100});
  EXPECT_EQ(m_GameTaps, before + 1) << "just above it the game takes the tap";
  EXPECT_TRUE(AdMediation::IsInterstitialAvailable()) << "a banner is not a full-screen ad";

  AdMediation::HideBanner();
  FrameLoop::Step();
  EXPECT_FALSE(AdMediation::isBannerShowing());
  testsupport::TapScreenPoint({270, 20});
  // The count goes up by one more, as the spot the banner had covered belongs to the game again.
  EXPECT_EQ(m_GameTaps, before + 2);
}

TEST_F(AdMediationTest, AdsSurviveSceneLoadsAndAResetForgetsThem) {
  // The new scene is left empty, so whatever still shows after the load came from the persistent
  // scene.
  engine::SceneManager::Register("Other", [](engine::Scene&) {});
  AdMediation::Initialize();
  AdMediation::ShowBanner(AdMediation::BannerPosition::Bottom, AdMediation::BannerType::Smart);
  int closed = 0;
  AdMediation::ShowInterstitial([&] { ++closed; });
  engine::SceneManager::LoadScene("Other");
  // Gives the load its frames to take effect before the ads are looked for.
  FrameLoop::StepFrames(2);
  EXPECT_TRUE(AdMediation::isBannerShowing());
  EXPECT_TRUE(AdMediation::isInterstitialShowing());

  FrameLoop::ResetAll();
  EXPECT_FALSE(AdMediation::isInitialized());
  EXPECT_FALSE(AdMediation::isBannerShowing());
  EXPECT_FALSE(AdMediation::isInterstitialShowing());
  // A callback that outlived the reset would get its chance to run in these frames.
  FrameLoop::StepFrames(3);
  EXPECT_EQ(closed, 0) << "an ad torn down with the engine does not answer";
  // Shown without a new Initialize, which full-screen ads do not need here; only the banner's
  // delay is tied to it.
  AdMediation::ShowInterstitial([&] { ++closed; });
  EXPECT_TRUE(AdMediation::isInterstitialShowing());
  AdMediation::CloseInterstitial();
  FrameLoop::StepFrames(2);
  EXPECT_EQ(closed, 1);
}

TEST_F(AdMediationTest, OnScreenTextShowsForAFewSeconds) {
  AdMediation::WriteOnScreen("first");
  // The later text replaces the first one at once instead of waiting behind it.
  AdMediation::WriteOnScreen("Completed True");
  EXPECT_EQ(AdMediation::onScreenText(), "Completed True");
  FrameLoop::StepFrames(FramesFor(3.5f));
  EXPECT_EQ(AdMediation::onScreenText(), "Completed True");
  // That makes 4.5 seconds in all, so the text may vanish anywhere between 3.5 and 4.5 seconds.
  FrameLoop::StepFrames(FramesFor(1.0f));
  EXPECT_EQ(AdMediation::onScreenText(), "");
  EXPECT_TRUE(TapReachesGame()) << "the text takes no taps";
}

TEST(AdSettingsTest, ReadsEachMemberAndNamesTheOneThatIsWrong) {
  const struct {
    const char* text;
    // Empty for text that must be refused. A member left out of the JSON keeps its default, so
    // {"bannerReadySeconds":-1} still gives both ads ready and a 3 second video.
    std::optional<AdSettings> settings;
    const char* errorNames;
  } cases[] = {
      {"{}", AdSettings{}, ""},
      {R"({"bannerReadySeconds":2.5,"interstitialReady":false,"rewardedReady":false,"rewardedSeconds":10,"debug":true})",
       AdSettings{2.5f, false, false, 10.0f, true}, ""},
      {R"({"bannerReadySeconds":-1})", AdSettings{-1.0f, true, true, 3.0f, false}, ""},
      {R"({"rewardedSeconds":-1})", std::nullopt, "rewardedSeconds"},
      {R"({"rewardedSeconds":"3"})", std::nullopt, "rewardedSeconds"},
      {R"({"rewardedSeconds":100000})", std::nullopt, "rewardedSeconds"},
      {R"({"bannerReadySeconds":null})", std::nullopt, "bannerReadySeconds"},
      {R"({"debug":1})", std::nullopt, "debug"},
      {R"({"interstitialReady":"yes"})", std::nullopt, "interstitialReady"},
      {"[true]", std::nullopt, "not a JSON object"},
      {"{\"debug\":", std::nullopt, "not a JSON object"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    // The second argument is only the name that errors mention, and no file is read here.
    const auto settings = AdSettings::Parse(c.text, "ads.json", error);
    EXPECT_EQ(settings, c.settings);
    if (!c.settings) {
      EXPECT_NE(error.find("ads.json"), std::string::npos) << error;
      EXPECT_NE(error.find(c.errorNames), std::string::npos) << error;
    }
  }
}

TEST(AdSettingsTest, PackagedSettingsAreTheDefaultsAndAMissingFileIsNamed) {
  std::string error;
  // The packaged file and the defaults in code must agree, so a change to either needs the same
  // change in the other.
  EXPECT_EQ(AdSettings::Load(AdSettings::PackagedPath(), error), AdSettings{}) << error;
  EXPECT_EQ(AdSettings::Load("/nonexistent/ads.json", error), std::nullopt);
  EXPECT_NE(error.find("/nonexistent/ads.json"), std::string::npos);
}

}  // namespace
