/*
 * Checks the size and scale arithmetic for blocks of cells and the helpers that change a
 * Transform. The arithmetic tests need no scene and run without the fixture. The others create
 * scene objects, and the turning test also depends on the frame time, so they run with the engine
 * reset before and after them.
 */
#include "framework/TransformHelper.h"

#include <gtest/gtest.h>

#include "engine/core/FrameTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/loop/FrameLoop.h"
#include "engine/render/Sprite.h"
#include "framework/RunState.h"

namespace frameworktest {
namespace {

using engine::Vector2;
using engine::Vector3;
using framework::TransformHelper;

class TransformHelperTest : public ::testing::Test {
 protected:
  void SetUp() override { framework::RunState::Reset(); }
  void TearDown() override { framework::RunState::Reset(); }
};

struct GridCase {
  Vector2 grid;
  int width, height;
  float space;
  Vector3 size;
};

TEST(TransformHelperGrid, SizeOfABlockOfCells) {
  const GridCase cases[] = {
      {{1, 1}, 5, 5, 0.1f, {5.4f, 5.4f, 0}},
      {{0.5f, 2}, 3, 2, 0.5f, {2.0f, 5.0f, 0}},
      {{1.3f, 0.7f}, 1, 1, 0.25f, {1.3f, 0.7f, 0}},  // one cell is the cell, whatever the gap
      {{1.3f, 0.7f}, 1, 1, 9.0f, {1.3f, 0.7f, 0}},
  };
  for (const GridCase& c : cases) {
    // In the first case five cells of 1 and four gaps of 0.1 make 5.4 along both axes. A single
    // cell has no gap, so a space of 9 changes nothing.
    const Vector3 got = TransformHelper::GetSizeGridsFit(c.grid, c.width, c.height, c.space);
    EXPECT_FLOAT_EQ(got.x, c.size.x) << c.width << "x" << c.height;
    EXPECT_FLOAT_EQ(got.y, c.size.y) << c.width << "x" << c.height;
    EXPECT_EQ(got.z, 0.0f);
  }
}

TEST(TransformHelperGrid, SpriteScaleSwapsAxesOnlyForAQuarterTurn) {
  engine::Sprite sprite;
  sprite.pixelWidth = 200;  // 2 x 4 world units
  sprite.pixelHeight = 400;
  // A 4 x 2 block of unit cells without gaps.
  const struct {
    float angle;
    Vector3 scale;
  } cases[] = {{0, {2.0f, 0.5f, 1}},  {180, {2.0f, 0.5f, 1}}, {45, {2.0f, 0.5f, 1}},  {-90, {1.0f, 1.0f, 1}},
               {90, {1.0f, 1.0f, 1}}, {270, {1.0f, 1.0f, 1}}, {-270, {2.0f, 0.5f, 1}}};
  for (const auto& c : cases) {
    // Unturned, the 2 x 4 sprite needs 4 / 2 = 2 across and 2 / 4 = 0.5 up to fill the 4 x 2
    // block. Turned by 90 degrees its long side lies along the block's width, so the scale is 1 on
    // both axes.
    const Vector3 got = TransformHelper::GetScaleSpriteFit(sprite, {1, 1}, 4, 2, 0.0f, c.angle);
    EXPECT_FLOAT_EQ(got.x, c.scale.x) << "angle " << c.angle;
    EXPECT_FLOAT_EQ(got.y, c.scale.y) << "angle " << c.angle;
    EXPECT_EQ(got.z, 1.0f);
  }
  const engine::Sprite empty;
  EXPECT_EQ(TransformHelper::GetScaleSpriteFit(empty, {1, 1}, 4, 2, 0.0f, 0.0f), Vector3(1, 1, 1))
      << "a sprite without size keeps its scale rather than becoming infinite";
}

TEST_F(TransformHelperTest, ComponentSettersKeepTheOtherComponents) {
  engine::GameObject* parent = engine::GameObject::Create("Parent");
  // The offset parent makes world and local positions differ: local (1, 2, 3) is world (11, 22,
  // 33), so a setter that mixed up the two spaces would be caught.
  parent->transform()->SetLocalPosition({10, 20, 30});
  engine::Transform& t = *engine::GameObject::Create("Child", parent->transform())->transform();
  t.SetLocalPosition({1, 2, 3});

  TransformHelper::SetX(t, 100);
  EXPECT_EQ(t.position(), Vector3(100, 22, 33));
  TransformHelper::SetY(t, 200);
  TransformHelper::SetZ(t, 300);
  EXPECT_EQ(t.position(), Vector3(100, 200, 300));
  // World (100, 200, 300) less the parent's (10, 20, 30).
  EXPECT_EQ(t.localPosition(), Vector3(90, 180, 270));

  TransformHelper::SetLocalX(t, -1);
  TransformHelper::SetLocalY(t, -2);
  TransformHelper::SetLocalZ(t, -3);
  EXPECT_EQ(t.localPosition(), Vector3(-1, -2, -3));

  TransformHelper::SetRotateX(t, 30);
  // The second turn must keep the 30 degrees set by the first, which the angles read below
  // confirm.
  TransformHelper::SetRotateY(t, 40);
  const Vector3 e = t.eulerAngles();
  EXPECT_NEAR(e.x, 30, 1e-3);
  EXPECT_NEAR(e.y, 40, 1e-3);
  EXPECT_NEAR(e.z, 0, 1e-3);
}

TEST_F(TransformHelperTest, RotateZTurnsAtMost1500DegreesASecondPerCall) {
  engine::Transform& t = *engine::GameObject::Create("Turning")->transform();
  // The step comes first because the turn is limited by the time of the last frame: 1500 x 0.02 =
  // 30 degrees.
  engine::FrameLoop::Step(0.02f);  // 30 degrees this frame
  TransformHelper::TurnTowardsZ(t, 90);
  EXPECT_NEAR(t.rotation().AngleZDegrees(), 30, 1e-2);
  // Calls within one frame add up, as the limit applies to a single call: 30, then 60, then 90.
  TransformHelper::TurnTowardsZ(t, 90);
  TransformHelper::TurnTowardsZ(t, 90);
  EXPECT_NEAR(t.rotation().AngleZDegrees(), 90, 1e-2);
  TransformHelper::TurnTowardsZ(t, 90);
  EXPECT_NEAR(t.rotation().AngleZDegrees(), 90, 1e-2) << "stays at the target";
  // From 90 to -170 it is 100 degrees upwards and 260 downwards, so one call goes up by 30 to 120.
  TransformHelper::TurnTowardsZ(t, -170);  // the short way round is through 180
  EXPECT_NEAR(t.rotation().AngleZDegrees(), 120, 1e-2);
}

}  // namespace
}  // namespace frameworktest
