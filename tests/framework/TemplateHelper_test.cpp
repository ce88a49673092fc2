/*
 * Checks the copying of prefab templates through TemplateHelper and the object pool behind it.
 * SetUpTemplate fills a pool, Clone takes a copy from it and Destroy gives it back; without a
 * pool, Destroy really destroys the copy. Pooled copies come back as their last user left them, so
 * CloneTransform and CloneRenderer set the placement or the sprite from the template again.
 */
#include "framework/TemplateHelper.h"

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Quaternion.h"
#include "engine/loop/FrameLoop.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/RunState.h"

namespace frameworktest {
namespace {

using framework::TemplateHelper;

class TemplateHelperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    framework::RunState::Reset();
    // The prefab is owned by the fixture, not by a scene, so a test can use it as a template
    // without it appearing among the scene's objects.
    prefab = engine::GameObject::CreateDetached("Tile");
    prefab->transform()->SetLocalPosition({3, 4, 0});
    prefab->transform()->SetLocalRotation(engine::Quaternion::AngleZ(90));
    prefab->AddComponent<engine::SpriteRenderer>()->SetSprite(&face);
  }
  void TearDown() override { framework::RunState::Reset(); }

  // Declared before the prefab, whose renderer points at it, so it is destroyed after the prefab.
  engine::Sprite face;
  std::unique_ptr<engine::GameObject> prefab;
};

TEST_F(TemplateHelperTest, AbsentTemplateIsLoggedAndMakesNothing) {
  TemplateHelper::SetUpTemplate(nullptr);
  TemplateHelper::SetUpTemplate(nullptr, 4);
  // The reset in SetUp leaves the log empty, so two lines mean one for each call above.
  ASSERT_EQ(engine::Debug::History().size(), 2u);
  EXPECT_NE(engine::Debug::History().front().find("prefab is null"), std::string::npos);
  EXPECT_EQ(TemplateHelper::Clone(nullptr), nullptr);
  EXPECT_EQ(TemplateHelper::CloneTransform(nullptr), nullptr);
  EXPECT_EQ(TemplateHelper::CloneRenderer(nullptr), nullptr);
}

TEST_F(TemplateHelperTest, CopiesComeFromThePoolAndGoBackToIt) {
  TemplateHelper::SetUpTemplate(prefab.get(), 2);
  EXPECT_EQ(engine::ObjectPool::FreeCount(prefab.get()), 2u);
  engine::GameObject* copy = TemplateHelper::Clone(prefab.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->activeInHierarchy());
  EXPECT_EQ(engine::ObjectPool::FreeCount(prefab.get()), 1u);
  TemplateHelper::Destroy(copy);
  EXPECT_EQ(engine::ObjectPool::FreeCount(prefab.get()), 2u);
  // The copy may still be read here because the pool keeps it alive, merely inactive.
  EXPECT_FALSE(copy->activeInHierarchy());
}

TEST_F(TemplateHelperTest, CopyOfATemplateWithoutAPoolIsDestroyedWhenGivenBack) {
  engine::GameObject* copy = TemplateHelper::Clone(prefab.get());
  ASSERT_NE(copy, nullptr);
  // The id is kept because the object itself cannot be asked once the frame step has destroyed it.
  const auto id = copy->GetInstanceID();
  TemplateHelper::Destroy(copy);
  engine::FrameLoop::Step();
  EXPECT_FALSE(engine::Object::IsAlive(id));
}

TEST_F(TemplateHelperTest, CloneTransformPlacesTheCopyLikeTheTemplate) {
  // A pool of one makes the second copy the very object that was moved to (-7, -7, 0).
  TemplateHelper::SetUpTemplate(prefab.get(), 1);
  engine::GameObject* used = TemplateHelper::Clone(prefab.get());
  used->transform()->SetPosition({-7, -7, 0});
  TemplateHelper::Destroy(used);  // comes back moved

  engine::GameObject* copy = TemplateHelper::CloneTransform(prefab.get());
  EXPECT_EQ(copy->transform()->position(), engine::Vector3(3, 4, 0));
  EXPECT_NEAR(copy->transform()->rotation().AngleZDegrees(), 90, 1e-3);
}

TEST_F(TemplateHelperTest, CloneRendererShowsTheTemplatesSprite) {
  TemplateHelper::SetUpTemplate(prefab.get(), 1);
  engine::GameObject* used = TemplateHelper::Clone(prefab.get());
  // This sprite has to outlive the rest of the test, because the pooled copy keeps pointing at it
  // until CloneRenderer sets the template's face.
  engine::Sprite other;
  used->GetComponent<engine::SpriteRenderer>()->SetSprite(&other);
  TemplateHelper::Destroy(used);

  engine::GameObject* copy = TemplateHelper::CloneRenderer(prefab.get());
  EXPECT_EQ(copy->GetComponent<engine::SpriteRenderer>()->sprite(), &face);
}

}  // namespace
}  // namespace frameworktest
