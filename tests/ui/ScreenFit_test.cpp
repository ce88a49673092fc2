/*
 * Checks that the interface fits screens of different shapes, as a portrait column no wider than
 * 9:16 and as a square set inside its parent. The first group puts ui::PotraitUI or
 * ui::SquareBoxUI on a detached Element, calls Refresh by hand and reads the anchors back. The
 * second loads the whole scene through UISceneFixture and lets the load and FrameLoop do the
 * fitting. Screen size and platform are static engine state, so the fixtures put them back after
 * each test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/loop/FrameLoop.h"
#include "engine/render/Screen.h"
#include "engine/ui/BoxCollider2D.h"
#include "ui/PotraitUI.h"
#include "ui/SquareBoxUI.h"
#include "ui/UISceneFixture.h"

namespace uitest {
namespace {

using engine::Vector2;

void ExpectAnchors(const engine::RectTransform& rect, Vector2 min, Vector2 max, float tolerance = 1e-6f) {
  EXPECT_NEAR(rect.anchorMin().x, min.x, tolerance);
  EXPECT_NEAR(rect.anchorMin().y, min.y, tolerance);
  EXPECT_NEAR(rect.anchorMax().x, max.x, tolerance);
  EXPECT_NEAR(rect.anchorMax().y, max.y, tolerance);
}

// An element under a parent anchored to the whole screen, outside any scene.
struct Element {
  // Members are built in the order written, so the parent has to stay above the pointers made from
  // it. It is the one owning pointer here; the raw ones must not be used after the Element is
  // gone.
  std::unique_ptr<engine::GameObject> parent = engine::GameObject::CreateDetached("Parent");
  engine::RectTransform* parentRect = parent->AddComponent<engine::RectTransform>();
  engine::GameObject* child = engine::GameObject::Create("Child", parent->transform());
  engine::RectTransform* rect = child->AddComponent<engine::RectTransform>();
};

class ScreenFitTest : public ::testing::Test {
 protected:
  void TearDown() override { engine::Screen::SetSize(540, 960); }
};

TEST_F(ScreenFitTest, PortraitColumnOnEveryScreenShape) {
  // The column is 9/16 of the height, centred and capped at the full width. On 1536x2048 that is
  // 1152, or 0.75 of the width, leaving 0.125 on each side. On 1280x720 it is 405, or 0.31640625,
  // leaving 0.341796875. 1080x2340 is narrower than 9:16, so the column fills it.
  struct Case {
    int width, height;
    Vector2 min, max;
  };
  for (const Case c :
       {Case{1080, 1920, {0, 0}, {1, 1}}, Case{1536, 2048, {0.125f, 0}, {0.875f, 1}}, Case{1080, 2340, {0, 0}, {1, 1}},
        Case{540, 960, {0, 0}, {1, 1}}, Case{1280, 720, {0.341796875f, 0}, {0.658203125f, 1}}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    engine::Screen::SetSize(c.width, c.height);
    Element e;
    auto* fit = e.child->AddComponent<ui::PotraitUI>();
    fit->Refresh();
    ExpectAnchors(*e.rect, c.min, c.max);
    EXPECT_EQ(fit->lastSize(), Vector2(static_cast<float>(c.width), static_cast<float>(c.height)));
  }
}

TEST_F(ScreenFitTest, PortraitRefitsOnlyWhenTheScreenChanges) {
  engine::Screen::SetSize(1536, 2048);
  Element e;
  auto* fit = e.child->AddComponent<ui::PotraitUI>();
  fit->Refresh();
  // Anchors the fit would not produce serve as a marker: they survive a Refresh at the same screen
  // size and are overwritten once the size changes.
  e.rect->SetAnchors({0.3f, 0.3f}, {0.4f, 0.4f});
  fit->Refresh();
  ExpectAnchors(*e.rect, {0.3f, 0.3f}, {0.4f, 0.4f});
  engine::Screen::SetSize(1080, 1920);
  fit->Refresh();
  ExpectAnchors(*e.rect, {0, 0}, {1, 1});
}

TEST_F(ScreenFitTest, SquareOfTheSmallerOrTheLargerSide) {
  struct Case {
    bool toSmaller;
    Vector2 min, max;
    float side;
  };
  // On a 1080x1500 parent the smaller side covers 1080/1500 = 0.72 of the height, leaving 0.14
  // above and below. The larger covers 1500/1080 = 1.3889 of the width, so it sticks out by 0.1944
  // on each side. Those figures are rounded, hence the wider tolerance below.
  for (const Case c : {Case{true, {0, 0.14f}, {1, 0.86f}, 1080}, Case{false, {-0.1944f, 0}, {1.1944f, 1}, 1500}}) {
    SCOPED_TRACE(c.toSmaller ? "smaller" : "larger");
    Element e;
    e.parentRect->SetRect({0, 0, 1080, 1500});
    auto* box = e.child->AddComponent<engine::BoxCollider2D>();
    auto* fit = e.child->AddComponent<ui::SquareBoxUI>();
    fit->isSquareToSmaller = c.toSmaller;
    fit->Refresh();
    ExpectAnchors(*e.rect, c.min, c.max, 1e-4f);
    EXPECT_EQ(box->size(), Vector2(c.side, c.side));

    // The same parent again: nothing moves.
    e.rect->SetAnchors({0.2f, 0.2f}, {0.3f, 0.3f});
    // The collider gets a marker size too, because a refit writes both the anchors and the box.
    box->SetSize({1, 1});
    fit->Refresh();
    ExpectAnchors(*e.rect, {0.2f, 0.2f}, {0.3f, 0.3f});
    EXPECT_EQ(box->size(), Vector2(1, 1));
  }
}

TEST_F(ScreenFitTest, SquareKeepsTheCentreOfItsAnchors) {
  Element e;
  e.parentRect->SetRect({0, 0, 400, 200});
  // On the 400x200 parent these anchors span x from 200 to 400. A side of 200 around x = 300 gives
  // the same span, so they come out unchanged; a square centred on the parent would give 0.25 to
  // 0.75.
  e.rect->SetAnchors({0.5f, 0.0f}, {1.0f, 1.0f});
  auto* fit = e.child->AddComponent<ui::SquareBoxUI>();
  fit->Refresh();
  // Centre (300, 100), side 200.
  ExpectAnchors(*e.rect, {0.5f, 0}, {1.0f, 1});
}

TEST_F(ScreenFitTest, SquareWaitsForAParentWithASize) {
  Element e;
  auto* box = e.child->AddComponent<engine::BoxCollider2D>();
  auto* fit = e.child->AddComponent<ui::SquareBoxUI>();
  // The parent has no size yet, so there is nothing to divide by: anchors and collider must keep
  // their starting values until a later Refresh finds 300x600.
  fit->Refresh();
  ExpectAnchors(*e.rect, {0, 0}, {1, 1});
  EXPECT_EQ(box->size(), Vector2(1, 1));
  e.parentRect->SetRect({0, 0, 300, 600});
  fit->Refresh();
  ExpectAnchors(*e.rect, {0, 0.25f}, {1, 0.75f});
}

// The whole interface on the screens the game is played on.
class SceneFitTest : public UISceneFixture {};

TEST_F(SceneFitTest, BoardKeepsItsPlaceInTheWorldOnEveryScreenShape) {
  Vector2 side;
  engine::Vector3 centre;
  bool first = true;
  for (const auto& size : {std::pair{540, 960}, std::pair{1280, 720}, std::pair{1536, 2048}, std::pair{1080, 2340}}) {
    SCOPED_TRACE(std::to_string(size.first) + "x" + std::to_string(size.second));
    // Each size needs a fresh scene. SetUp puts the screen back to 540x960, so the new size has to
    // be set after it and before Load.
    TearDown();
    SetUp();
    engine::Screen::SetSize(size.first, size.second);
    Load(app::GameInterface::Art::New);
    const engine::Bounds bounds = m_Parts.playArea->bounds();
    // The first screen becomes the reference for the others, and is itself held against the
    // GameScene constants after the loop.
    if (first) {
      side = {bounds.size.x, bounds.size.y};
      centre = bounds.center;
      first = false;
    }
    EXPECT_NEAR(bounds.size.x, bounds.size.y, 1e-4f);
    EXPECT_NEAR(bounds.size.x, side.x, 1e-4f);
    EXPECT_NEAR(bounds.center.x, centre.x, 1e-4f);
    EXPECT_NEAR(bounds.center.y, centre.y, 1e-4f);
  }
  EXPECT_NEAR(side.x, app::GameScene::kPlayAreaSize, 1e-4f);
  EXPECT_NEAR(centre.x, app::GameScene::kPlayAreaCenter.x, 1e-4f);
  EXPECT_NEAR(centre.y, app::GameScene::kPlayAreaCenter.y, 1e-4f);
}

TEST_F(SceneFitTest, ResizingTheWindowRefitsTheColumn) {
  Load(app::GameInterface::Art::New);
  const auto* column = ui().m_InGameUI->parent()->GetComponent<engine::RectTransform>();
  ExpectAnchors(*column, {0, 0}, {1, 1});
  engine::Screen::SetSize(1536, 2048);
  // Nobody calls Refresh here: on desktop the frame itself must notice the new size.
  engine::FrameLoop::Step();
  ExpectAnchors(*column, {0.125f, 0}, {0.875f, 1});
}

TEST_F(SceneFitTest, OnADeviceOnlyTheStartFits) {
  // The platform is set before Load, so the start already runs as on a device. The later 540x960
  // would call for a full-width column, and the old anchors show that no refit took place.
  engine::Application::SetPlatform(engine::Application::Platform::Android);
  engine::Screen::SetSize(1536, 2048);
  Load(app::GameInterface::Art::New);
  const auto* column = ui().m_InGameUI->parent()->GetComponent<engine::RectTransform>();
  ExpectAnchors(*column, {0.125f, 0}, {0.875f, 1});
  engine::Screen::SetSize(540, 960);
  engine::FrameLoop::Step();
  ExpectAnchors(*column, {0.125f, 0}, {0.875f, 1});
}

}  // namespace
}  // namespace uitest
