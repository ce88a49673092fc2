#include <gtest/gtest.h>

#include <string>

#include "engine/ads/AdMediation.h"
#include "engine/ads/AdSettings.h"
#include "engine/core/Application.h"
#include "engine/loop/FrameLoop.h"
#include "engine/ui/Input.h"
#include "support/GameSceneFixture.h"
#include "ui/UIController.h"

namespace {

// The keyboard in the real game scene while the ad package has a full-screen ad up.
class KeyboardShortcutsTest : public testsupport::GameSceneFixture {
 protected:
  void TearDown() override {
    GameSceneFixture::TearDown();
    engine::Application::SetPlatform(engine::Application::Platform::Desktop);
  }

  static ui::UIController& UI() { return *framework::Controllers::Get<ui::UIController>(); }
  static bool PauseShown() { return UI().m_Pause->activeSelf(); }

  static void Key(const std::string& name) {
    engine::Input::OnKey(name);
    engine::FrameLoop::Step();
  }
};

TEST_F(KeyboardShortcutsTest, EscapeClosesThePausesInterstitialThenThePauseAsUsual) {
  engine::AdMediation::SetSettings(engine::AdSettings{});
  engine::Application::SetPlatform(engine::Application::Platform::Android);

  // The press that opens the ad is not also taken as its close.
  Key("Escape");
  ASSERT_TRUE(engine::AdMediation::isInterstitialShowing());
  EXPECT_FALSE(PauseShown());

  // The press that closes the ad does nothing else: no second ad, no resume.
  Key("Escape");
  EXPECT_FALSE(engine::AdMediation::isInterstitialShowing());
  engine::FrameLoop::StepFrames(2);
  EXPECT_TRUE(PauseShown());
  EXPECT_FALSE(engine::AdMediation::isInterstitialShowing());

  Key("Escape");
  EXPECT_FALSE(PauseShown());
  EXPECT_EQ(framework::Components::GameData.state, board::GameState::PLAY);
}

}  // namespace
