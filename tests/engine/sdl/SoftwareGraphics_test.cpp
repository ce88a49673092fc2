#include "engine/sdl/SoftwareGraphics.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/art/SpriteAtlas.h"
#include "engine/core/GameObject.h"
#include "engine/lang/LanguageChoice.h"
#include "engine/lang/Translation.h"
#include "engine/loop/FrameLoop.h"
#include "engine/loop/RenderPass.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/sdl/SdlGraphics.h"
#include "engine/ui/Input.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIImage.h"
#include "support/GameSceneFixture.h"
#include "ui/SettingsController.h"

namespace {

using engine::DrawList;
using engine::Image;
using engine::PixelRect;
using engine::SoftwareGraphics;

// The real game scene with the real art, drawn every frame twice: by a device that
// redraws only the damage into the picture it keeps, and by one that draws every frame
// whole. The two pictures must be equal at every frame.
class SoftwareGraphicsTest : public testsupport::GameSceneFixture {
 protected:
  void SetUp() override {
    m_Font = engine::SdlGraphics::FindFont();
    if (m_Font.empty() || TTF_Init() != 0) GTEST_SKIP() << "no font or text renderer";
    engine::Screen::SetSize(540, 960);
    m_Damaged = std::make_unique<SoftwareGraphics>(nullptr, m_Font, 540, 960);
    m_Whole = std::make_unique<SoftwareGraphics>(nullptr, m_Font, 540, 960);
    m_Whole->SetDamageTracking(false);
    // Both devices get the atlas pages in the same order, so the sprites' textures name
    // the same pictures on both.
    engine::Graphics::SetCurrent(m_Whole.get());
    app::art::SpriteAtlas::Build();
    app::art::SpriteAtlas::Upload();
    engine::Graphics::SetCurrent(m_Damaged.get());
    app::art::SpriteAtlas::Upload();

    Clean();
    framework::Systems::Record().SetNextSeed(11);
    std::string error;
    ASSERT_TRUE(app::GameScene::Prepare(board::BoardData::PackagedPath(), app::art::SpriteAtlas::Get, error)) << error;
    engine::SceneManager::Register("game", app::GameScene::Build);
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(0));
  }

  void TearDown() override {
    if (m_Font.empty()) return;
    Clean();
    engine::Graphics::SetCurrent(nullptr);
    app::art::SpriteAtlas::Upload();
    m_Damaged.reset();
    m_Whole.reset();
    TTF_Quit();
    engine::Screen::SetSize(540, 960);
  }

  static engine::UIImage* FindImage(const engine::GameObject& object, const std::string& name) {
    if (object.name() == name) return object.GetComponent<engine::UIImage>();
    for (const auto& child : object.children())
      if (engine::UIImage* found = FindImage(*child, name)) return found;
    return nullptr;
  }

  // Draws the current frame on both devices and compares the pictures.
  void CheckFrame(const std::string& when) {
    engine::RenderPass::Build(m_DamagedList, m_Damaged.get());
    engine::RenderPass::Build(m_WholeList, m_Whole.get());
    const Image damaged = m_Damaged->ReadFrame(m_DamagedList);
    const Image whole = m_Whole->ReadFrame(m_WholeList);
    ++m_Frames;
    const int layer = m_Damaged->layerItems();
    if (m_LayerBefore > 0 && layer > m_LayerBefore) ++m_LayerGrown;
    if (layer > 0 && layer < m_LayerBefore) ++m_LayerShrunk;
    m_LayerBefore = layer;
    long long area = 0;
    for (const PixelRect& r : m_Damaged->lastDamage()) area += r.Area();
    if (area == 0)
      ++m_Unchanged;
    else if (area < static_cast<long long>(whole.width) * whole.height)
      ++m_Partial;
    ASSERT_EQ(damaged.width, whole.width);
    ASSERT_EQ(damaged.height, whole.height);
    for (int y = 0; y < whole.height; ++y)
      for (int x = 0; x < whole.width; ++x)
        if (damaged.At(x, y) != whole.At(x, y)) {
          FAIL() << when << ", frame " << m_Frames << ": pixel " << x << "," << y << " is " << std::hex
                 << damaged.At(x, y) << " drawn with damage, " << whole.At(x, y) << " drawn whole";
        }
  }
  void StepAndCheck(int frames, const std::string& when) {
    for (int i = 0; i < frames && !HasFatalFailure(); ++i) {
      engine::FrameLoop::Step(1.0f / 60.0f);
      CheckFrame(when);
    }
  }
  void TapAndCheck(std::int32_t row, std::int32_t col, const std::string& when) {
    const engine::Vector2 at = WindowPoint(GameBoard().gridPos(row, col));
    engine::Input::OnPointer(at.x, at.y, true, false);
    engine::Input::OnPointer(at.x, at.y, false, false);
    StepAndCheck(1, when);
    for (int i = 0; i < kFrameLimit && !Spawn().IsBoardAtRest() && !HasFatalFailure(); ++i) StepAndCheck(1, when);
    StepAndCheck(2, when);
    // A window at rest gives back resampled pictures; the next frames make them anew.
    m_Damaged->Rest();
  }

  std::string m_Font;
  std::unique_ptr<SoftwareGraphics> m_Damaged;
  std::unique_ptr<SoftwareGraphics> m_Whole;
  DrawList m_DamagedList;
  DrawList m_WholeList;
  int m_Frames = 0;
  int m_LayerBefore = 0;
  int m_LayerGrown = 0;
  int m_LayerShrunk = 0;
  int m_Unchanged = 0;
  int m_Partial = 0;
};

TEST_F(SoftwareGraphicsTest, FramesDrawnFromTheirDamageEqualFramesDrawnWhole) {
  for (int i = 0; i < kFrameLimit && !Spawn().IsBoardAtRest() && !HasFatalFailure(); ++i)
    StepAndCheck(1, "first board");
  ASSERT_TRUE(Spawn().IsBoardAtRest());
  SetBoard({{1, 2, 3, 1, 2}, {2, 2, 3, 1, 1}, {4, 1, 1, 4, 2}, {3, 3, 2, 5, 2}, {1, 1, 2, 5, 3}});
  StepAndCheck(3, "a new board");
  TapAndCheck(3, 1, "a merge of 2s and the falls");
  TapAndCheck(0, 0, "a merge of 1s");
  TapAndCheck(0, 3, "a merge of 5s: a new highest number");
  engine::Input::OnKey("Escape");
  StepAndCheck(40, "the pause panel opening");
  engine::Input::OnKey("Escape");
  StepAndCheck(40, "the pause panel closing");
  // The board held still under the panel long enough to be kept with the backdrop: a
  // tap now changes tiles in the middle of what is kept.
  TapAndCheck(1, 1, "a tap on a board kept whole");
  // The backdrop held still long enough to be kept as a layer; now it changes.
  for (const auto& root : engine::SceneManager::ActiveScene().roots())
    if (engine::UIImage* backdrop = FindImage(*root, "Background")) backdrop->SetColor({0.8f, 0.9f, 1.0f, 1.0f});
  StepAndCheck(3, "a new tint on the backdrop");
  engine::Screen::SetSize(720, 640);
  StepAndCheck(20, "a resize");
  TapAndCheck(2, 2, "a tap after the resize");
  // Turned wide, the camera comes closer to the board and the bar moves beside it.
  engine::Screen::SetSize(1280, 720);
  StepAndCheck(20, "a turn to landscape");
  TapAndCheck(1, 1, "a tap in landscape");
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_GT(m_Partial, 20) << "most frames redraw only part of the screen";
  EXPECT_GT(m_Unchanged, 5) << "a still board redraws nothing";
  // The kept bottom of the picture has both taken on items drawn over it and given back
  // items that changed, without being drawn again from nothing.
  EXPECT_GT(m_LayerGrown, 0);
  EXPECT_GT(m_LayerShrunk, 0);
}

// A label drawn by a device that has drawn it before, with its runs, digit glyphs,
// resampled pictures and kept layer, must look as one drawn by a new device: through
// changes of its text (digits, words and both), font size, colour, place, size and turn.
TEST(SoftwareGraphicsTextTest, ALabelLooksAsANewDeviceDrawsItAfterEveryChange) {
  const std::string font = engine::SdlGraphics::FindFont();
  if (font.empty() || TTF_Init() != 0) GTEST_SKIP() << "no font or text renderer";
  engine::FrameLoop::ResetAll();
  engine::Screen::SetSize(320, 200);
  engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
  engine::GameObject* object = engine::GameObject::Create("Label");
  auto* label = object->AddComponent<engine::TextLabel>();
  label->SetFontSize(0.6f);
  label->SetText("7");
  auto kept = std::make_unique<SoftwareGraphics>(nullptr, font, 320, 200);
  const struct {
    const char* change;
    std::function<void()> make;
  } changes[] = {
      {"nothing", [] {}},
      {"a longer number", [&] { label->SetText("1234"); }},
      {"words", [&] { label->SetText("Goal 8"); }},
      {"the number again", [&] { label->SetText("1234"); }},
      {"a coloured run beside a number", [&] { label->SetText("<color=#FFCC00>x</color>2048"); }},
      {"two lines", [&] { label->SetText("12\n34"); }},
      {"a larger font", [&] { label->SetFontSize(0.9f); }},
      {"a colour",
       [&] {
         label->SetColor({1.0f, 0.3f, 0.2f, 0.8f});
       }},
      {"a move by a part of a pixel",
       [&] {
         object->transform()->SetLocalPosition({0.013f, -0.37f, 0});
       }},
      {"grown",
       [&] {
         object->transform()->SetLocalScale({1.3f, 1.3f, 1});
       }},
      {"turned",
       [&] {
         object->transform()->SetLocalEulerAngles({0, 0, 12});
       }},
      {"back upright and at its size",
       [&] {
         object->transform()->SetLocalEulerAngles({0, 0, 0});
         object->transform()->SetLocalScale({1, 1, 1});
       }},
      {"the first number back", [&] { label->SetText("7"); }},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.change);
    c.make();
    // The kept device draws a few frames of it, as a window would while it holds still.
    DrawList list;
    Image seen;
    for (int frame = 0; frame < 3; ++frame) {
      engine::RenderPass::Build(list, kept.get());
      seen = kept->ReadFrame(list);
    }
    SoftwareGraphics fresh(nullptr, font, 320, 200);
    DrawList freshList;
    engine::RenderPass::Build(freshList, &fresh);
    const Image expected = fresh.ReadFrame(freshList);
    ASSERT_EQ(seen.pixels.size(), expected.pixels.size());
    int drawn = 0;
    for (std::size_t i = 0; i < expected.pixels.size(); ++i) {
      ASSERT_EQ(seen.pixels[i], expected.pixels[i]) << "pixel " << i % 320 << "," << i / 320;
      drawn += expected.pixels[i] != expected.pixels[0] ? 1 : 0;
    }
    EXPECT_GT(drawn, 20) << "the label was drawn";
  }
  kept.reset();
  engine::FrameLoop::ResetAll();
  TTF_Quit();
}

// A change of language lets every cached text go; a new text may then take the picture
// number an old one had, on the same label at the same place, and must still be drawn.
TEST_F(SoftwareGraphicsTest, TextsOfANewLanguageAreDrawnWhereTheOldOnesWere) {
  for (int i = 0; i < kFrameLimit && !Spawn().IsBoardAtRest() && !HasFatalFailure(); ++i)
    StepAndCheck(1, "first board");
  engine::Input::OnKey("Escape");
  StepAndCheck(40, "the pause panel opening");
  auto& settings = *framework::Controllers::Get<ui::SettingsController>();
  settings.Show();
  StepAndCheck(20, "the settings card");
  for (std::size_t i = 1; i < engine::LanguageChoice::Known().size() && !HasFatalFailure(); ++i) {
    settings.NextLanguage();
    StepAndCheck(2, "the settings card in " + engine::Translation::Language());
  }
  settings.NextLanguage();
  StepAndCheck(2, "the settings card in English again");
  engine::Translation::Reset();
}

}  // namespace
