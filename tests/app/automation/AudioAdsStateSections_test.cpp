/*
 * Checks the "ads", "music" and "sounds" members that AudioAdsStateSections adds to the state
 * dump. The tests drive the running game scene through taps, hub events and calls to the ad layer,
 * then parse a fresh dump line and compare its members. The fixture adds the sections once the
 * scene is up and clears the played clip names, so the list of sounds starts empty.
 */
#include "app/automation/AudioAdsStateSections.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/automation/StateDump.h"
#include "engine/ads/AdMediation.h"
#include "engine/audio/AudioDevice.h"
#include "engine/io/Json.h"
#include "framework/EventParam.h"
#include "support/GameSceneFixture.h"

namespace {

using engine::AdMediation;

class AudioAdsStateSectionsTest : public testsupport::GameSceneFixture {
 protected:
  void SetUp() override {
    testsupport::GameSceneFixture::SetUp();
    app::AudioAdsStateSections::Add();
    engine::AudioDevice::ClearPlayedClipNames();
  }
  static engine::Json Dump() { return engine::JsonParse(app::StateDump::Line()).value(); }
};

struct AdCase {
  const char* name;
  std::function<void()> show;
  const char* showing;
};

TEST_F(AudioAdsStateSectionsTest, AdsNameTheAdOnScreenUntilItHasGone) {
  // The game scene's ad manager puts the banner up at once.
  EXPECT_EQ(Dump()["ads"],
            (engine::Json{{"banner", true}, {"interstitialShowing", false}, {"rewardedShowing", false}}));
  const AdCase cases[] = {
      {"interstitial", [] { AdMediation::ShowInterstitial([] {}); }, "interstitialShowing"},
      {"rewarded video", [] { AdMediation::ShowRewardedVideo([](bool) {}); }, "rewardedShowing"},
  };
  for (const AdCase& c : cases) {
    c.show();
    engine::FrameLoop::Step();
    engine::Json ads = Dump()["ads"];
    EXPECT_EQ(ads[c.showing], true) << c.name;
    // The two flags add up as integers, so 1 means exactly one full-screen ad is reported; both at
    // once would give 2.
    EXPECT_EQ(ads["interstitialShowing"].get<bool>() + ads["rewardedShowing"].get<bool>(), 1) << c.name;
    AdMediation::CloseInterstitial();
    AdMediation::CloseRewardedVideo();
    engine::FrameLoop::StepFrames(2);
    EXPECT_EQ(Dump()["ads"][c.showing], false) << c.name;
  }

  AdMediation::HideBanner();
  engine::FrameLoop::Step();
  EXPECT_EQ(Dump()["ads"]["banner"], false);
}

TEST_F(AudioAdsStateSectionsTest, SoundsListTheClipsPlayedInOrderAndMusicFollowsTheSwitch) {
  SetBoard({{5, 6, 5, 6, 5}, {6, 5, 6, 5, 6}, {5, 6, 5, 6, 5}, {6, 5, 6, 5, 6}, {5, 6, 5, 3, 3}});
  EXPECT_EQ(Dump()["music"], true);
  // Cell 2 2 holds a 5 with a 6 on all four sides, so this tap merges nothing and only sounds
  // wrong.wav; the next one hits the pair of 3s.
  TapCell(2, 2);
  TapCell(0, 4);
  ASSERT_TRUE(StepUntilAtRest());
  EXPECT_EQ(Dump()["sounds"], (engine::Json{"wrong.wav", "merge.wav"})) << "a lone tap answers with its clip";

  // The first event turns the sound off and adds no clip; the second turns it on again and adds
  // button.wav.
  Hub().RaiseEvent(Events().UI_SOUND, framework::EventParam());
  EXPECT_EQ(Dump()["music"], false);
  Hub().RaiseEvent(Events().UI_SOUND, framework::EventParam());
  const engine::Json dump = Dump();
  EXPECT_EQ(dump["music"], true);
  EXPECT_EQ(dump["sounds"], (engine::Json{"wrong.wav", "merge.wav", "button.wav"})) << "only switching on clicks";
}

}  // namespace
