#include "app/scenes/GameScene.h"

#include <gtest/gtest.h>

#include <string>

#include "board/Tile.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/loop/RenderPass.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UIImage.h"
#include "framework/Controllers.h"
#include "sound/SoundPathData.h"
#include "support/GameSceneFixture.h"

namespace {

using testsupport::GameSceneFixture;

class GameSceneTest : public GameSceneFixture {
 protected:
  static const engine::GameObject* Find(const engine::GameObject& object, const std::string& name) {
    if (object.name() == name) return &object;
    for (const auto& child : object.children())
      if (const engine::GameObject* found = Find(*child, name)) return found;
    return nullptr;
  }
  static const engine::GameObject* FindInScene(const std::string& name) {
    for (const auto& root : engine::SceneManager::ActiveScene().roots())
      if (const engine::GameObject* found = Find(*root, name)) return found;
    return nullptr;
  }
  // Every pixel the component's items may touch in the list.
  static engine::PixelRect DrawnBy(const engine::DrawList& list, const void* owner) {
    engine::PixelRect all;
    for (const auto& item : list.items())
      if (item.owner == owner) all = all.Union(item.bounds);
    return all;
  }
};

// A tile that falls from above the board is drawn only where it is inside the board's
// frame: at the star counter's height it is not drawn at all.
TEST_F(GameSceneTest, ATileAboveTheBoardIsNotDrawnOverTheBarAbove) {
  const engine::GameObject* well = FindInScene("Well");
  const engine::GameObject* stars = FindInScene("Stars");
  ASSERT_TRUE(well && stars);
  engine::DrawList list;
  engine::RenderPass::Build(list, nullptr);
  const engine::PixelRect frame = DrawnBy(list, well->GetComponent<engine::UIImage>());
  const engine::PixelRect counter = DrawnBy(list, stars->GetComponent<engine::UIImage>());
  ASSERT_FALSE(frame.Empty());
  ASSERT_FALSE(counter.Empty());
  ASSERT_LT(counter.y1, frame.y0) << "the star counter sits above the board";

  board::Tile& top = At(GameBoard().size - 1, 0);
  const engine::PixelRect atRest = DrawnBy(list, top.renderer);
  EXPECT_TRUE(frame.Contains(atRest));

  // Half out of the frame: cut at its edge.
  const engine::Vector3 home = top.transform->localPosition();
  top.transform->SetLocalPosition({home.x, home.y + 0.5f * top.renderer->boundsSize().y, home.z});
  engine::RenderPass::Build(list, nullptr);
  const engine::PixelRect halfOut = DrawnBy(list, top.renderer);
  EXPECT_FALSE(halfOut.Empty());
  EXPECT_TRUE(frame.Contains(halfOut));
  EXPECT_LE(halfOut.y0, frame.y0 + 1);

  // Lifted to the star counter's row: nothing of it shows.
  const engine::Vector2 counterCentre{(counter.x0 + counter.x1) * 0.5f, (counter.y0 + counter.y1) * 0.5f};
  const engine::Vector2 tileCentre{(atRest.x0 + atRest.x1) * 0.5f, (atRest.y0 + atRest.y1) * 0.5f};
  // The bounds hold one pixel more on each side.
  const float pixelsPerUnit =
      static_cast<float>(atRest.height() - 2) / (top.renderer->boundsSize().y * top.transform->lossyScale().y);
  top.transform->SetLocalPosition({home.x, home.y + (tileCentre.y - counterCentre.y) / pixelsPerUnit, home.z});
  engine::RenderPass::Build(list, nullptr);
  int placed = 0;
  for (const auto& item : list.items()) {
    if (item.owner != top.renderer) continue;
    const float y = (list.vertices()[item.firstVertex].y + list.vertices()[item.firstVertex + 2].y) * 0.5f;
    EXPECT_TRUE(y > counter.y0 && y < counter.y1) << "the face's middle is at the counter's height";
    ++placed;
  }
  EXPECT_EQ(placed, 1);
  EXPECT_TRUE(DrawnBy(list, top.renderer).Empty());
}

// The scene hands the sound controller the packaged sound paths it prepared: the
// controller starts with them and loads every clip they name.
TEST_F(GameSceneTest, TheSceneRegistersTheSoundPathsItPrepared) {
  const auto* registered = framework::Controllers::Get<const sound::SoundPathData>();
  ASSERT_NE(registered, nullptr);
  std::string error;
  const auto packaged = sound::SoundPathData::Load(sound::SoundPathData::PackagedPath(), error);
  ASSERT_NE(packaged, nullptr) << error;
  EXPECT_EQ(registered->merge, packaged->merge);
  EXPECT_EQ(registered->gameOver, packaged->gameOver);
  for (const std::string& line : engine::Debug::History())
    EXPECT_EQ(line.find("no sound paths"), std::string::npos) << line;
}

}  // namespace
