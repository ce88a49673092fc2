/*
 * Tests the short message shown over the game: how long it stays, how a new or empty text replaces
 * it, that taps pass through it, and that it fits the screen. Messages go in through
 * ToastController::Show and take effect over stepped frames. Results are read both from the scene
 * objects and from the "toast" entry of the UI state dump, which is empty when nothing is shown.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/automation/UiStateSection.h"
#include "engine/loop/FrameLoop.h"
#include "engine/render/Screen.h"
#include "engine/ui/TextLabel.h"
#include "support/ScreenRect.h"
#include "ui/ToastController.h"
#include "ui/UISceneFixture.h"

namespace uitest {
namespace {

using testsupport::ScreenRect;

class ToastTest : public UISceneFixture {
 protected:
  void SetUp() override {
    UISceneFixture::SetUp();
    Load(app::GameInterface::Art::New);
  }

  // The controller is looked up on each call and dereferenced unchecked, so a scene must be loaded
  // first, as SetUp does.
  static ui::ToastController& Toast() { return *framework::Controllers::Get<ui::ToastController>(); }
  static std::string Dumped() { return app::UiStateSection::Build()["toast"].get<std::string>(); }
};

TEST_F(ToastTest, ShowsForAboutTwoSecondsThenGoes) {
  EXPECT_EQ(Dumped(), "");
  Toast().Show("Copied");
  engine::FrameLoop::Step();
  EXPECT_TRUE(On(m_Parts.toast->m_Root));
  EXPECT_EQ(Dumped(), "Copied");
  // With the step above this makes 101 frames, when the text must still be there; 30 more make
  // 131, when it must be gone.
  engine::FrameLoop::StepFrames(100);
  EXPECT_EQ(Dumped(), "Copied") << "gone before its time";
  engine::FrameLoop::StepFrames(30);
  EXPECT_EQ(Dumped(), "");
  EXPECT_FALSE(On(m_Parts.toast->m_Root));
}

TEST_F(ToastTest, ANewMessageReplacesTheOldAndStartsItsTimeAgain) {
  Toast().Show("Copied");
  engine::FrameLoop::StepFrames(90);
  Toast().Show("30 stars needed");
  // By now 180 frames have passed since the first message, more than one message lasts, but only
  // 90 since the second. The text is still up only if Show started the time again.
  engine::FrameLoop::StepFrames(90);
  EXPECT_EQ(Dumped(), "30 stars needed");
  engine::FrameLoop::StepFrames(40);
  EXPECT_EQ(Dumped(), "");
}

TEST_F(ToastTest, AnEmptyMessageClearsAndALineBreakStaysOnOneLine) {
  Toast().Show("Copied");
  Toast().Show("");
  engine::FrameLoop::Step();
  EXPECT_EQ(Dumped(), "");
  EXPECT_FALSE(On(m_Parts.toast->m_Root));
  Toast().Show("No browser\nopened");
  engine::FrameLoop::Step();
  EXPECT_EQ(Dumped(), "No browser opened");
  // The dump alone could hide a break, so the label's own laid-out lines are counted as well.
  EXPECT_EQ(m_Parts.toast->m_Text->lines().size(), 1u);
}

TEST_F(ToastTest, TapsGoThroughToTheGame) {
  Toast().Show("Copied");
  engine::FrameLoop::Step();
  // Clicks are compared with a count taken beforehand, so only the tap on the chip matters.
  const int before = Raised(m_Events.PLAY_CLICK->name());
  TapAt(*m_Parts.toast->m_Root);
  EXPECT_EQ(Raised(m_Events.PLAY_CLICK->name()), before + 1) << "the toast swallowed a tap on the board";
  EXPECT_EQ(Dumped(), "Copied");
}

TEST_F(ToastTest, FitsTheScreenOnEveryShape) {
  const std::string longest = "A message far longer than any the game shows, to see it shrink rather than spill";
  for (const auto& [width, height] : {std::pair{540, 960}, std::pair{1280, 720}, std::pair{1536, 2048}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    // The scene is not reloaded between sizes, so the toast has to follow a live resize. The step
    // after Show lets the new text and size take effect before anything is measured.
    engine::Screen::SetSize(width, height);
    for (const std::string& text : {std::string("Copied"), longest}) {
      Toast().Show(text);
      engine::FrameLoop::Step();
      const ScreenRect chip = ScreenRect::Of(*m_Parts.toast->m_Root);
      EXPECT_TRUE(chip.Inside(ScreenRect::Screen(width, height))) << text << " " << chip;
      EXPECT_TRUE(ScreenRect::Of(*m_Parts.toast->m_Text->gameObject()).Inside(chip));
      EXPECT_TRUE(m_Parts.toast->m_Text->fitWidth()) << "long text would run past the chip";
    }
  }
}

}  // namespace
}  // namespace uitest
