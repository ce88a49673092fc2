#include "engine/loop/MainLoop.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "board/Tile.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/loop/Platform.h"
#include "engine/ui/Input.h"
#include "support/GameSceneFixture.h"

namespace {

using framework::Components;

// A window without a screen: its clock is the test's. Each sleep in the event wait lasts
// restSeconds of that clock; the first sleep ends with a tap at tapAt (window pixels)
// when there is one, as a player's click would wake the loop. A frame that does not
// sleep takes 1/60 s.
class ManualPlatform : public engine::Platform {
 public:
  ManualPlatform(double restSeconds, std::optional<engine::Vector2> tapAt, bool headless = false)
      : m_RestSeconds(restSeconds), m_TapAt(tapAt), m_Headless(headless) {}

  bool Init(const Options&) override { return true; }
  void PumpEvents(double waitSeconds) override {
    if (waitSeconds <= 0.0) {
      m_Now += 1.0 / 60.0;
      return;
    }
    m_Now += m_RestSeconds;
    ++m_Rests;
    if (m_Rests == 1 && m_TapAt) {
      engine::Input::OnPointer(m_TapAt->x, m_TapAt->y, true, false);
      engine::Input::OnPointer(m_TapAt->x, m_TapAt->y, false, false);
    }
  }
  double Now() override { return m_Now; }
  engine::Graphics* graphics() override { return nullptr; }
  void Present() override {}
  void EndFrame(bool) override {}
  bool headless() const override { return m_Headless; }
  const std::string& error() const override { return m_Error; }

  int rests() const { return m_Rests; }

 private:
  double m_RestSeconds;
  std::optional<engine::Vector2> m_TapAt;
  bool m_Headless;
  double m_Now = 100.0;
  int m_Rests = 0;
  std::string m_Error;
};

class MainLoopTest : public testsupport::GameSceneFixture {};

TEST_F(MainLoopTest, TheTapThatWakesARestingWindowSlidesItsGroupOverManyFrames) {
  SetBoard({{5, 6, 5, 6, 5}, {6, 5, 6, 5, 6}, {5, 6, 5, 6, 5}, {6, 5, 6, 5, 6}, {3, 3, 2, 1, 2}});
  const board::Tile& sliding = At(0, 1);
  const float start = GameBoard().gridPos(0, 1).x;
  const float end = GameBoard().gridPos(0, 0).x;

  ManualPlatform platform(2.0, WindowPoint(GameBoard().gridPos(0, 0)));
  std::vector<float> slide;
  std::vector<float> frameTimes;
  int framesAfterTap = 0;
  engine::MainLoop::Hooks hooks;
  hooks.mayIdle = [] { return true; };
  hooks.afterFrame = [&](bool) {
    if (platform.rests() == 0) return;
    frameTimes.push_back(engine::Time::deltaTime());
    if (Play().IsMoving()) slide.push_back(sliding.transform->position().x);
    if (++framesAfterTap == 60) engine::Application::Quit();
  };
  engine::MainLoop::Run(platform, hooks);

  ASSERT_GE(platform.rests(), 1) << "the board at rest lets the window sleep";
  ASSERT_FALSE(frameTimes.empty());
  EXPECT_FLOAT_EQ(frameTimes.front(), 1.0f / 60.0f) << "the frame after a 2 s rest is one frame long";
  EXPECT_EQ(At(0, 0).number, 4) << "the merge went through";
  // 0.15 s at 60 frames a second: the tile is on its way for about nine frames, always
  // strictly between its cell and the tapped one.
  EXPECT_GE(slide.size(), static_cast<std::size_t>(Data().timeMergeTile * 60.0f) - 1);
  for (const float x : slide) {
    EXPECT_LT(x, start);
    EXPECT_GT(x, end);
  }
}

TEST_F(MainLoopTest, TheWindowSleepsAgainOnceTheGameOverScreenStandsStill) {
  // The one pair merges into a 4 that nothing matches, and the tile dropped in above it
  // (1 to 3) meets only 4, 5 and 6: the game ends after the refill.
  SetBoard({{5, 6, 3, 5, 6}, {6, 5, 3, 6, 5}, {1, 2, 1, 2, 1}, {2, 1, 2, 1, 2}, {1, 2, 1, 2, 1}});
  TapCell(3, 2);
  ASSERT_TRUE(StepUntil([] { return Components::GameData.state == board::GameState::NONE; }));

  ManualPlatform platform(2.0, std::nullopt);
  int frames = 0;
  engine::MainLoop::Hooks hooks;
  hooks.mayIdle = [] { return true; };
  // The end screen may open with a timed offer; a minute of frames is far beyond it.
  hooks.afterFrame = [&](bool) {
    if (platform.rests() > 0 || ++frames == 3600) engine::Application::Quit();
  };
  engine::MainLoop::Run(platform, hooks);
  EXPECT_GE(platform.rests(), 1) << "still running after " << frames << " frames";
}

// A headless run that nothing drives any more (no script line, no frame count) waits in
// the event pump as a window does, rather than stepping frames back to back for ever; one
// with a script still running keeps its frames coming.
TEST_F(MainLoopTest, AHeadlessRunWithNothingLeftToRunRestsToo) {
  for (const bool driven : {false, true}) {
    ManualPlatform platform(1.0, std::nullopt, true);
    int frames = 0;
    engine::MainLoop::Hooks hooks;
    hooks.mayIdle = [driven] { return !driven; };
    hooks.afterFrame = [&](bool) {
      if (platform.rests() > 0 || ++frames == 600) engine::Application::Quit();
    };
    engine::MainLoop::Run(platform, hooks);
    if (driven) {
      EXPECT_EQ(platform.rests(), 0) << "a script still running never waits";
    } else {
      EXPECT_GE(platform.rests(), 1) << "still stepping after " << frames << " frames";
    }
    engine::Application::ResetQuit();
  }
}

}  // namespace
