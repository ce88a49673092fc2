// Reduced motion in the real game scene: nothing shakes, wobbles, spins or flies, and what
// slides or comes in does so in a shorter time; the game itself plays the same.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "board/Tile.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleEffect.h"
#include "framework/MotionHelper.h"
#include "support/GameSceneFixture.h"
#include "ui/SettingsController.h"
#include "ui/UIController.h"

namespace {

using framework::Components;
using testsupport::Picture;

// A merge of three 3s in the bottom row that makes no new highest number.
const Picture kThreeThrees = {{5, 6, 5, 6, 5}, {6, 5, 6, 5, 6}, {5, 6, 5, 6, 5}, {6, 5, 6, 5, 6}, {3, 3, 3, 2, 1}};

class ReducedMotionTest : public testsupport::GameSceneFixture {
 protected:
  static void UseReducedMotion(bool reduced) {
    board::PlayerSettings settings = Components::Settings;
    settings.reducedMotion = reduced;
    framework::Controllers::Get<ui::SettingsController>()->Change(settings);
  }

  static bool Upright(const engine::Transform& t) {
    const engine::Vector3 e = t.eulerAngles();
    return std::fabs(std::remainder(e.z, 360.0f)) < 0.01f;
  }
  static bool AllUpright() {
    for (const std::int32_t id : Components::MapTile.GetListObjID())
      if (!Upright(*Components::MapTile.Get(id)->transform)) return false;
    return true;
  }

  // Frames from a tap on [0, 0] until the board is at rest again, with whether every
  // tile stayed upright on the way.
  static int FramesOfAMerge(const Picture& picture, bool& upright) {
    SetBoard(picture);
    TapCell(0, 0);
    int frames = 1;
    upright = true;
    while (!Spawn().IsBoardAtRest() && frames < kFrameLimit) {
      upright = upright && AllUpright();
      engine::FrameLoop::Step();
      ++frames;
    }
    return frames;
  }
};

TEST_F(ReducedMotionTest, SlidesAndTheRefillTakeAShareOfTheirTime) {
  bool upright = false;
  const int normal = FramesOfAMerge(kThreeThrees, upright);
  UseReducedMotion(true);
  const int reduced = FramesOfAMerge(kThreeThrees, upright);
  const float share = framework::MotionHelper::kReducedTimeShare;
  EXPECT_LE(reduced, static_cast<int>(std::ceil(normal * share)) + 2) << normal << " frames before";
  EXPECT_GE(reduced, static_cast<int>(normal * share) - 2) << normal << " frames before";
  EXPECT_EQ(At(0, 0).number, 4) << "the merge itself is the same";
}

// The smallest number vanishing for a new highest one, and a broken tile, shrink away
// without a turn.
TEST_F(ReducedMotionTest, TilesShrinkAwayWithoutSpinning) {
  UseReducedMotion(true);
  bool upright = false;
  // Two 6s make a new highest 7 (short of the goal, whose notice would cover the board).
  FramesOfAMerge({{1, 5, 4, 5, 1}, {5, 4, 5, 4, 5}, {4, 1, 4, 5, 4}, {5, 4, 5, 4, 5}, {6, 6, 4, 5, 1}}, upright);
  EXPECT_TRUE(upright);
  EXPECT_EQ(At(0, 0).number, 7);

  Components::GameData.star = Data().starSkillBreakRequire;
  Hub().RaiseEvent(Events().PLAY_BREAK_ONE, framework::EventParam(nullptr));
  engine::FrameLoop::Step();
  TapCell(2, 2);
  for (int frame = 0; frame < 30; ++frame) {
    EXPECT_TRUE(AllUpright()) << "frame " << frame;
    engine::FrameLoop::Step();
  }
  EXPECT_EQ(Components::GameData.star, 0) << "the tile was broken";
}

TEST_F(ReducedMotionTest, ALoneTapOnlyBuzzes) {
  UseReducedMotion(true);
  SetBoard({{5, 6, 5, 6, 5}, {6, 5, 6, 5, 6}, {5, 6, 5, 6, 5}, {6, 5, 6, 5, 6}, {5, 6, 5, 6, 5}});
  engine::AudioDevice::ClearPlayedClipNames();
  TapCell(2, 2);
  EXPECT_FALSE(Play().IsShaking());
  EXPECT_TRUE(Upright(*At(2, 2).transform));
  EXPECT_FALSE(engine::AudioDevice::PlayedClipNames().empty()) << "the buzz still answers";
}

TEST_F(ReducedMotionTest, TheEndOfAGameStandsStill) {
  UseReducedMotion(true);
  Spawn().GameOver();
  for (int frame = 0; frame < 60; ++frame) {
    EXPECT_TRUE(AllUpright()) << "frame " << frame;
    engine::FrameLoop::Step();
  }
}

TEST_F(ReducedMotionTest, TheNewGoalSendsNoSparklesAndPanelsOnlyFadeIn) {
  UseReducedMotion(true);
  ui::UIController& ui = *framework::Controllers::Get<ui::UIController>();
  ui.ShowGetTarget(8);
  EXPECT_FALSE(ui.m_CongratParticle->isPlaying());
  for (int frame = 0; frame < 10; ++frame) {
    EXPECT_EQ(ui.m_GetTarget->transform()->localScale().x, 1.0f) << "frame " << frame;
    engine::FrameLoop::Step();
  }
  ui.HideGetTarget();
  UseReducedMotion(false);
  ui.ShowGetTarget(8);
  EXPECT_TRUE(ui.m_CongratParticle->isPlaying());
  EXPECT_LT(ui.m_GetTarget->transform()->localScale().x, 1.0f);
}

}  // namespace
