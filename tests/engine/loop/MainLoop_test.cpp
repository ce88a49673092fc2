#include "engine/loop/MainLoop.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "board/Tile.h"
#include "engine/core/Application.h"
#include "engine/core/FrameTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Transform.h"
#include "engine/loop/Platform.h"
#include "engine/ui/Input.h"
#include "support/GameSceneFixture.h"
#include "ui/ArtController.h"
#include "ui/TapGuard.h"
#include "ui/ToastController.h"
#include "ui/UIController.h"

namespace {

using framework::Components;

// A window without a screen: its clock is the test's. Each sleep in the event wait lasts
// restSeconds of that clock (without them, as long as the loop asked: nothing woke it);
// the first sleep ends with a tap at tapAt (window pixels) when there is one, as a
// player's click would wake the loop. A frame that does not sleep takes 1/60 s.
class ManualPlatform : public engine::Platform {
 public:
  explicit ManualPlatform(std::optional<double> restSeconds = std::nullopt,
                          std::optional<engine::Vector2> tapAt = std::nullopt, bool headless = false)
      : m_RestSeconds(restSeconds), m_TapAt(tapAt), m_Headless(headless) {}

  bool Init(const Options&) override { return true; }
  void PumpEvents(double waitSeconds) override {
    if (waitSeconds <= 0.0) {
      m_Now += 1.0 / 60.0;
      return;
    }
    m_Now += m_RestSeconds.value_or(waitSeconds);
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
  std::optional<double> m_RestSeconds;
  std::optional<engine::Vector2> m_TapAt;
  bool m_Headless;
  double m_Now = 100.0;
  int m_Rests = 0;
  std::string m_Error;
};

class MainLoopTest : public testsupport::GameSceneFixture {
 protected:
  static ui::UIController& UI() { return *framework::Controllers::Get<ui::UIController>(); }
  static ui::ArtController& Art() { return *dynamic_cast<ui::ArtController*>(UI().artTest()); }
  static ui::ToastController& Toast() { return *framework::Controllers::Get<ui::ToastController>(); }
};

// Something the player watches, looked at after every frame on the window's clock: when
// it first shows, and when it is first gone after that.
struct Watch {
  const char* what;
  std::function<bool()> shows;
  float seconds;
  std::optional<double> from;
  std::optional<double> to;

  void Look(double now) {
    const bool on = shows();
    if (on && !from) from = now;
    if (!on && from && !to) to = now;
  }
};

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
    frameTimes.push_back(engine::FrameTime::deltaTime());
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

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Runs the real main loop on a window whose every sleep lasts as long as the loop asks,
// with start run before the second frame (the first takes the engine's time over to the
// window's clock), until each watched thing has shown and gone and the window has slept
// once more, or for two minutes of its clock. Answers the sleeps after the last thing went.
int RunUntilAllGone(ManualPlatform& platform, std::vector<Watch>& watches, const std::function<void()>& start) {
  const double began = platform.Now();
  int frames = 0;
  int restsWhenGone = -1;
  engine::MainLoop::Hooks hooks;
  hooks.mayIdle = [] { return true; };
  hooks.beforeFrame = [&] {
    if (frames++ == 1) start();
  };
  hooks.afterFrame = [&](bool) {
    bool allGone = true;
    for (Watch& watch : watches) {
      watch.Look(platform.Now());
      allGone = allGone && watch.to;
    }
    if (allGone && restsWhenGone < 0) restsWhenGone = platform.rests();
    if ((restsWhenGone >= 0 && platform.rests() > restsWhenGone) || platform.Now() - began > 120.0)
      engine::Application::Quit();
  };
  engine::MainLoop::Run(platform, hooks);
  return restsWhenGone < 0 ? 0 : platform.rests() - restsWhenGone;
}

}  // namespace

TEST_F(MainLoopTest, TimersThePlayerWatchesEndOnTheWindowsClockAndThenTheWindowSleepsAgain) {
  // A board at rest lets the window sleep a second at a time. A message lasts its two
  // seconds; a game that ends offers more stars for five, and the game-over screen that
  // follows takes taps after its moment, however seldom frames would come.
  struct Case {
    const char* name;
    bool endsTheGame;
  };
  for (const Case& c : {Case{"a message", false}, Case{"the end of a game", true}}) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    std::vector<Watch> watches;
    std::function<void()> start;
    if (c.endsTheGame) {
      // The one pair merges into a 4 that nothing matches, and the tile dropped in above
      // it (1 to 3) meets only 4, 5 and 6: the game ends after the refill.
      SetBoard({{5, 6, 3, 5, 6}, {6, 5, 3, 6, 5}, {1, 2, 1, 2, 1}, {2, 1, 2, 1, 2}, {1, 2, 1, 2, 1}});
      const engine::Vector2 tap = WindowPoint(GameBoard().gridPos(3, 2));
      start = [tap] {
        engine::Input::OnPointer(tap.x, tap.y, true, false);
        engine::Input::OnPointer(tap.x, tap.y, false, false);
      };
      const ui::TapGuard* guard = Art().m_GameOver->GetComponent<ui::TapGuard>();
      ASSERT_NE(guard, nullptr);
      watches.push_back(
          {"the more-stars offer", [] { return Art().isGetStarShown(); }, Data().getMoreStarTimeCountDown, {}, {}});
      watches.push_back(
          {"the game-over screen's tap guard", [guard] { return guard->isGuarding(); }, guard->m_Seconds, {}, {}});
    } else {
      start = [] { Toast().Show("Copied"); };
      watches.push_back({"the message", [] { return Toast().isShown(); }, Toast().m_Seconds, {}, {}});
    }

    ManualPlatform platform;
    const int restsAfter = RunUntilAllGone(platform, watches, start);
    for (const Watch& watch : watches) {
      SCOPED_TRACE(watch.what);
      ASSERT_TRUE(watch.from && watch.to) << "never shown, or still there after two minutes";
      EXPECT_GE(*watch.to - *watch.from, watch.seconds - kFrame);
      EXPECT_LE(*watch.to - *watch.from, watch.seconds + 2.0 * kFrame);
    }
    EXPECT_GE(restsAfter, 1) << "the window never slept again";
  }
}

TEST_F(MainLoopTest, WhileTheApplicationIsPausedTheWindowSleepsAndAMessageWaitsForThePlayer) {
  // Half a second into a message the player leaves the window for half a minute.
  ManualPlatform platform;
  int frames = 0;
  std::optional<double> began;
  std::optional<double> pausedAt;
  std::optional<double> resumedAt;
  std::optional<double> goneAt;
  int restsWhenPaused = 0;
  int restsWhenResumed = 0;
  bool shownAtResume = false;
  bool panelAtResume = false;
  engine::MainLoop::Hooks hooks;
  hooks.mayIdle = [] { return true; };
  hooks.beforeFrame = [&] {
    const double now = platform.Now();
    // After the first frame, which takes the engine's time over to the window's clock.
    if (frames++ == 1) {
      began = now;
      Toast().Show("Copied");
    }
    if (!began) return;
    if (!pausedAt && now - *began >= 0.5) {
      pausedAt = now;
      restsWhenPaused = platform.rests();
      engine::Lifecycle::SendApplicationPause(true);
    } else if (pausedAt && !resumedAt && now - *pausedAt >= 30.0) {
      resumedAt = now;
      restsWhenResumed = platform.rests();
      shownAtResume = Toast().isShown();
      panelAtResume = UI().m_Pause->activeSelf();
      engine::Lifecycle::SendApplicationPause(false);
    }
  };
  hooks.afterFrame = [&](bool) {
    if (resumedAt && !goneAt && !Toast().isShown()) goneAt = platform.Now();
    if (goneAt || (began && platform.Now() - *began > 120.0)) engine::Application::Quit();
  };
  engine::MainLoop::Run(platform, hooks);

  ASSERT_TRUE(pausedAt && resumedAt);
  EXPECT_GE(restsWhenResumed - restsWhenPaused, 25) << "the window kept making frames while the player was away";
  EXPECT_TRUE(shownAtResume) << "the message ran out while nobody could read it";
  EXPECT_TRUE(panelAtResume) << "the game in play did not pause";
  ASSERT_TRUE(goneAt) << "the message stayed after the player came back";
  // What was left of its two seconds when the player left.
  const double left = Toast().m_Seconds - (*pausedAt - *began);
  EXPECT_GE(*goneAt - *resumedAt, left - 2.0 * kFrame);
  EXPECT_LE(*goneAt - *resumedAt, left + 2.0 * kFrame);
  EXPECT_TRUE(UI().m_Pause->activeSelf()) << "coming back closed the pause panel";
}
