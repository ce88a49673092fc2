/*
 * Builds the draw list of a small scene after each of a row of changes and compares it, item by
 * item, with a list worked out from nothing but the objects' present state. Control runs from the
 * table of changes to ExpectFresh, which calls RenderPass::Build for the one side and Fresh, a
 * Walk from each root of the active scene, for the other. The changes pile up on one scene, so
 * each entry depends on those before it and the table's order matters. Owner, corner positions and
 * alpha have to match exactly, and so does the order of the items.
 */
#include "engine/loop/RenderPass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/SceneManager.h"
#include "engine/loop/FrameLoop.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"

namespace {

using engine::GameObject;
using engine::SpriteRenderer;
using engine::Vector2;
using engine::Vector3;

// The pass keeps what it found in the hierarchy until the hierarchy changes, and reads
// positions, flags and colours again every frame. Each change below is followed by a
// build that must equal what a walk over the objects as they are now gives: a renderer
// missing, left over or drawn where its object no longer is means a stale cache.
class RenderPassTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::FrameLoop::ResetAll();
    engine::Screen::SetSize(540, 960);
    GameObject::Create("Camera")->AddComponent<engine::Camera>();
    // 100 by 50 pixels at 100 pixels per unit come to 1 by 0.5 units. The unequal sides make a
    // turn or a swapped axis show in the corners.
    m_Sprite.pixelWidth = 100;
    m_Sprite.pixelHeight = 50;
    m_Sprite.pixelsPerUnit = 100.0f;
    m_Parent = GameObject::Create("Parent");
    m_Parent->transform()->SetLocalPosition({1.0f, -0.5f, 0.0f});
    m_Child = AddSprite(GameObject::Create("Child", m_Parent->transform()), 0);
    m_Child->transform()->SetLocalPosition({0.25f, 0.75f, 0.0f});
    m_Other = AddSprite(GameObject::Create("Other"), 1);
    m_Other->transform()->SetLocalPosition({-1.5f, 2.0f, 0.0f});
  }
  // Fixture members outlive TearDown, so the sprite whose address the renderers were given still
  // exists while the reset runs.
  void TearDown() override { engine::FrameLoop::ResetAll(); }

  // Hands back the object it was given, so a call can wrap GameObject::Create. It also works on an
  // object that is already in the scene, as the table does with the parent.
  GameObject* AddSprite(GameObject* object, int order) {
    auto* renderer = object->AddComponent<SpriteRenderer>();
    renderer->SetSprite(&m_Sprite);
    renderer->SetSortingOrder(order);
    return object;
  }

  // What is drawn, found afresh: every enabled renderer with a sprite under active
  // objects, faded by the groups above it, in sort order and then hierarchy order, its
  // corners through Transform::TransformPoint and the camera.
  struct Expected {
    const SpriteRenderer* renderer;
    Vector2 corners[4];
    float alpha;
  };
  // Goes depth first, a parent before its children, which puts out in hierarchy order. Alpha is
  // passed by value: a group fades its own object and everything below it, but not its siblings.
  static void Walk(const GameObject& object, float alpha, std::vector<Expected>& out) {
    // Returning here cuts off the whole subtree. An object marked for destruction therefore counts
    // as gone before FlushDestroys has run.
    if (!object.activeSelf() || object.IsDestroyPending()) return;
    if (const auto* group = object.GetComponent<engine::CanvasGroup>()) alpha *= group->alpha();
    const auto* renderer = object.GetComponent<SpriteRenderer>();
    if (renderer && renderer->enabled() && renderer->sprite() && alpha > 0.0f) {
      const Vector2 size = renderer->sprite()->size();
      // Corners run top left, top right, bottom right, bottom left around the object's origin.
      // ExpectFresh matches corner c with vertex firstVertex + c, so this order is part of what is
      // checked.
      const float xs[4] = {-size.x / 2, size.x / 2, size.x / 2, -size.x / 2};
      const float ys[4] = {size.y / 2, size.y / 2, -size.y / 2, -size.y / 2};
      Expected e{renderer, {}, alpha};
      for (int i = 0; i < 4; ++i) {
        const Vector3 s =
            engine::Camera::main()->WorldToScreenPoint(object.transform()->TransformPoint({xs[i], ys[i], 0}));
        // The camera's y is turned over to count down from the top: on the 960 high screen, a y of
        // 960 becomes 0.
        e.corners[i] = {s.x, static_cast<float>(engine::Screen::height()) - s.y};
      }
      out.push_back(e);
    }
    for (const auto& child : object.children()) Walk(*child, alpha, out);
  }
  static std::vector<Expected> Fresh() {
    std::vector<Expected> all;
    for (const auto& root : engine::SceneManager::ActiveScene().roots()) Walk(*root, 1.0f, all);
    // The sort must be stable: renderers with equal sorting order keep the hierarchy order in
    // which Walk found them.
    std::stable_sort(all.begin(), all.end(), [](const Expected& a, const Expected& b) {
      return a.renderer->sortingOrder() < b.renderer->sortingOrder();
    });
    return all;
  }

  void ExpectFresh(const std::string& after) {
    engine::DrawList list;
    engine::RenderPass::Build(list, nullptr);
    const std::vector<Expected> expected = Fresh();
    // A fatal check, because the loop below indexes the items by the expected count.
    ASSERT_EQ(list.items().size(), expected.size()) << "after " << after;
    for (std::size_t i = 0; i < expected.size(); ++i) {
      const engine::DrawList::Item& item = list.items()[i];
      EXPECT_EQ(item.owner, expected[i].renderer) << "after " << after << ", item " << i;
      for (int c = 0; c < 4; ++c) {
        const engine::DrawList::Vertex& v = list.vertices()[static_cast<std::size_t>(item.firstVertex + c)];
        // Exactly: the pass takes the same steps as the transform does.
        EXPECT_EQ(v.x, expected[i].corners[c].x) << "after " << after << ", item " << i << ", corner " << c;
        EXPECT_EQ(v.y, expected[i].corners[c].y) << "after " << after << ", item " << i << ", corner " << c;
        EXPECT_EQ(v.a, expected[i].alpha) << "after " << after << ", item " << i;
      }
    }
  }

  engine::Sprite m_Sprite;
  // Plain pointers that the fixture does not delete. The table passes m_Other to Destroy, with
  // m_Child under it by then, so no later entry may use either.
  GameObject* m_Parent = nullptr;
  GameObject* m_Child = nullptr;
  GameObject* m_Other = nullptr;
};

TEST_F(RenderPassTest, EveryChangeShowsInTheNextBuild) {
  const struct {
    const char* change;
    std::function<void()> make;
  } changes[] = {
      {"a move of the parent",
       [this] {
         m_Parent->transform()->SetLocalPosition({-2, 1, 0});
       }},
      {"a turn of the parent",
       [this] {
         m_Parent->transform()->SetLocalEulerAngles({0, 0, 30});
       }},
      {"a scale of the parent",
       [this] {
         m_Parent->transform()->SetLocalScale({1.5f, 0.5f, 1});
       }},
      {"the turn undone",
       [this] {
         // Only the turn goes back; position and scale stay. The child's local (0.25, 0.75) is
         // scaled by (1.5, 0.5) to (0.375, 0.375) and lands at (-1.625, 1.375).
         m_Parent->transform()->SetLocalEulerAngles({0, 0, 0});
       }},
      {"a new sort order", [this] { m_Child->GetComponent<SpriteRenderer>()->SetSortingOrder(5); }},
      {"the renderer switched off", [this] { m_Child->GetComponent<SpriteRenderer>()->SetEnabled(false); }},
      {"the renderer switched on", [this] { m_Child->GetComponent<SpriteRenderer>()->SetEnabled(true); }},
      {"the sprite taken away", [this] { m_Other->GetComponent<SpriteRenderer>()->SetSprite(nullptr); }},
      {"the sprite given back", [this] { m_Other->GetComponent<SpriteRenderer>()->SetSprite(&m_Sprite); }},
      {"the parent switched off", [this] { m_Parent->SetActive(false); }},
      {"the parent switched on", [this] { m_Parent->SetActive(true); }},
      {"a group added to the parent", [this] { m_Parent->AddComponent<engine::CanvasGroup>()->SetAlpha(0.5f); }},
      {"the group faded out", [this] { m_Parent->GetComponent<engine::CanvasGroup>()->SetAlpha(0); }},
      {"the group faded in", [this] { m_Parent->GetComponent<engine::CanvasGroup>()->SetAlpha(1); }},
      {"the child moved under the other object", [this] { m_Child->transform()->SetParent(m_Other->transform()); }},
      {"the other object moved",
       [this] {
         // The child hangs under this object by now, so both sprites have to follow the move.
         m_Other->transform()->SetLocalPosition({0, -3, 0});
       }},
      {"a new child of the parent", [this] { AddSprite(GameObject::Create("New", m_Parent->transform()), 0); }},
      {"a renderer added to the parent", [this] { AddSprite(m_Parent, 2); }},
      {"the other object destroyed", [this] { GameObject::Destroy(m_Other); }},
      {"the destroy carried out", [] { engine::Lifecycle::FlushDestroys(); }},
  };
  // This build comes before any change, so that the first entry already meets a pass that holds
  // kept results.
  ExpectFresh("the first build");
  for (const auto& c : changes) {
    c.make();
    ExpectFresh(c.change);
    // A failed ASSERT inside ExpectFresh only leaves that function. Without this check the
    // remaining changes would run on and bury the first mismatch.
    if (HasFatalFailure()) return;
  }
}

}  // namespace
