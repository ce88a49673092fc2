#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/SceneList.h"
#include "app/automation/UiStateSection.h"
#include "engine/core/Application.h"
#include "engine/core/RectTransform.h"
#include "engine/loop/FrameLoop.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/BoxCollider2D.h"
#include "engine/ui/Button.h"
#include "support/GameSceneFixture.h"
#include "support/ScreenRect.h"
#include "support/Taps.h"
#include "ui/ArtController.h"
#include "ui/LandscapeUI.h"
#include "ui/UIController.h"

namespace {

using framework::Components;
using testsupport::Picture;
using testsupport::ScreenRect;

// No two neighbours equal but a pair of 3s at the bottom left and a pair of 4s at the top
// right, the board's far corners.
const Picture kTwoPairs = {{1, 2, 1, 4, 4}, {2, 1, 2, 1, 2}, {1, 2, 1, 2, 1}, {2, 1, 2, 1, 2}, {3, 3, 1, 2, 1}};

// The real game scene in a window that turns between portrait and landscape.
class LandscapeTest : public testsupport::GameSceneFixture {
 protected:
  void TearDown() override {
    GameSceneFixture::TearDown();
    engine::Application::SetPlatform(engine::Application::Platform::Desktop);
    engine::Screen::SetSize(540, 960);
  }

  static ui::UIController& UI() { return *framework::Controllers::Get<ui::UIController>(); }
  static engine::Json Dump() { return app::UiStateSection::Build(); }

  static void Resize(int width, int height) {
    engine::Screen::SetSize(width, height);
    engine::FrameLoop::StepFrames(2);
  }

  // The board's well on screen.
  static ScreenRect Board() { return ScreenRect::Of(*UI().m_PlayAreaUI->FindChild("BoardSlot")); }

  static engine::GameObject& InGame(const char* name) { return *UI().m_InGameUI->FindChild(name); }

  // Every element that has a place beside the board, by name, with its rectangle's
  // anchors and offsets.
  struct Place {
    engine::Vector2 anchorMin, anchorMax, offsetMin, offsetMax;
    bool operator==(const Place&) const = default;
  };
  static void Collect(const engine::GameObject& object, std::map<std::string, Place>& out) {
    if (object.GetComponent<ui::LandscapeUI>()) {
      const auto* r = object.GetComponent<engine::RectTransform>();
      out[object.name() + "@" + std::to_string(object.GetInstanceID())] = {r->anchorMin(), r->anchorMax(),
                                                                           r->offsetMin(), r->offsetMax()};
    }
    for (const auto& child : object.children()) Collect(*child, out);
  }
  static std::map<std::string, Place> Places() {
    std::map<std::string, Place> places;
    for (const auto& root : engine::SceneManager::ActiveScene().roots()) Collect(*root, places);
    return places;
  }

  static void LoadArt(const char* art) {
    Clean();
    app::CommandLine options;
    options.art = art;
    app::SceneList::Register(options);
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(1));
    ASSERT_TRUE(StepUntilAtRest());
  }

  // Taps the pair of 3s and answers the score it brought.
  static std::int32_t MergeTheThrees() {
    SetBoard(kTwoPairs);
    const std::int32_t before = Components::GameData.score;
    TapCell(0, 1);
    EXPECT_TRUE(StepUntilAtRest());
    return Components::GameData.score - before;
  }
};

TEST_F(LandscapeTest, AWideWindowGivesTheBoardItsHeightAndPutsTheBarAndTheSkillsBesideIt) {
  EXPECT_EQ(Dump()["landscape"], false);
  Resize(1280, 720);
  ASSERT_EQ(Dump()["landscape"], true);
  const ScreenRect board = Board();
  EXPECT_GE(board.top - board.bottom, 0.8f * 720.0f) << board;
  EXPECT_NEAR(board.right - board.left, board.top - board.bottom, 1.0f);
  EXPECT_TRUE(board.Inside(ScreenRect::Screen(1280, 720))) << board;
  // The bar on the left of the board, the sound button and the skills on its right, all in the window.
  for (const char* name : {"Pause", "Stars", "Best", "Goal", "Score"}) {
    const ScreenRect r = ScreenRect::Of(InGame(name));
    EXPECT_LE(r.right, board.left) << name << " " << r << " beside " << board;
    EXPECT_TRUE(r.Inside(ScreenRect::Screen(1280, 720))) << name << " " << r;
  }
  for (const char* name : {"Sound", "SkillUndo", "SkillBreak"}) {
    const ScreenRect r = ScreenRect::Of(InGame(name));
    EXPECT_GE(r.left, board.right) << name << " " << r << " beside " << board;
    EXPECT_TRUE(r.Inside(ScreenRect::Screen(1280, 720))) << name << " " << r;
  }
  // Where they stand, they take their taps.
  Components::GameData.star = Data().starSkillBreakRequire;
  UI().UpdateStar();
  engine::FrameLoop::Step();
  testsupport::TapCentreOf(*UI().m_BtnSkillBreak->gameObject());
  EXPECT_EQ(Components::GameData.state, board::GameState::BREAK_ONE);
  testsupport::TapCentreOf(*UI().m_BtnSkillBreak->gameObject());
  EXPECT_EQ(Components::GameData.state, board::GameState::PLAY);
  testsupport::TapCentreOf(InGame("Pause"));
  EXPECT_EQ(Dump()["pause"], true);
}

TEST_F(LandscapeTest, TapsOnAWideWindowReachTheCellsUnderThem) {
  Resize(1280, 720);
  ASSERT_EQ(Dump()["landscape"], true);
  // Both far corners of the board: the pair of 3s at the bottom left, then the 4s at the
  // top right, each merging for its own points.
  EXPECT_EQ(MergeTheThrees(), 2 * 3);
  SetBoard(kTwoPairs);
  const std::int32_t before = Components::GameData.score;
  TapCell(4, 4);
  ASSERT_TRUE(StepUntilAtRest());
  EXPECT_EQ(Components::GameData.score - before, 2 * 4);
  // The tap target over the board is where its tiles are drawn.
  const ScreenRect board = Board();
  const ScreenRect target = ScreenRect::Of(*UI().m_PlayAreaUI->FindChild("BoardSlot")->FindChild("PlayArea"));
  EXPECT_TRUE(target.Inside(board)) << target << " in " << board;
  for (const auto& [row, col] : {std::pair{0, 0}, std::pair{4, 4}}) {
    const engine::Vector3 at = engine::Camera::main()->WorldToScreenPoint(GameBoard().gridPos(row, col));
    EXPECT_TRUE(at.x > target.left && at.x < target.right && at.y > target.bottom && at.y < target.top)
        << row << "," << col << " drawn at " << at.x << "," << at.y << " outside " << target;
  }
}

TEST_F(LandscapeTest, TurningTheWindowSwitchesTheLayoutAndTurningItBackRestoresThePortraitOne) {
  const std::map<std::string, Place> portrait = Places();
  ASSERT_FALSE(portrait.empty());
  const ScreenRect portraitBoard = Board();
  const engine::Bounds world =
      UI().m_PlayAreaUI->FindChild("BoardSlot")->FindChild("PlayArea")->GetComponent<engine::BoxCollider2D>()->bounds();
  for (int turn = 0; turn < 2; ++turn) {
    SCOPED_TRACE(turn);
    Resize(1280, 720);
    EXPECT_EQ(Dump()["landscape"], true);
    EXPECT_NE(Places(), portrait);
    Resize(540, 960);
    EXPECT_EQ(Dump()["landscape"], false);
    EXPECT_EQ(Places(), portrait) << "an element did not go back to its portrait place";
    const ScreenRect board = Board();
    EXPECT_NEAR(board.left, portraitBoard.left, 0.01f);
    EXPECT_NEAR(board.top, portraitBoard.top, 0.01f);
    EXPECT_NEAR(board.right, portraitBoard.right, 0.01f);
  }
  // The board's tiles never moved in the world; the layout only moved the camera.
  const engine::Bounds after =
      UI().m_PlayAreaUI->FindChild("BoardSlot")->FindChild("PlayArea")->GetComponent<engine::BoxCollider2D>()->bounds();
  EXPECT_NEAR(after.center.x, world.center.x, 1e-4f);
  EXPECT_NEAR(after.center.y, world.center.y, 1e-4f);
  EXPECT_NEAR(after.size.x, world.size.x, 1e-4f);
  EXPECT_EQ(MergeTheThrees(), 2 * 3);
}

TEST_F(LandscapeTest, ADeviceSwitchesWhenItTurnsAndKeepsItsFitOtherwise) {
  engine::Application::SetPlatform(engine::Application::Platform::Android);
  Resize(960, 540);
  EXPECT_EQ(Dump()["landscape"], true);
  const std::map<std::string, Place> wide = Places();
  // A device's screen that changes its size without turning keeps the fit it has (a
  // window would narrow its board for the columns).
  Resize(720, 540);
  EXPECT_EQ(Places(), wide);
  engine::Application::SetPlatform(engine::Application::Platform::Desktop);
  Resize(720, 541);
  EXPECT_NE(Places(), wide);
  engine::Application::SetPlatform(engine::Application::Platform::Android);
  Resize(540, 960);
  EXPECT_EQ(Dump()["landscape"], false);
}

TEST_F(LandscapeTest, TheOldArtsCopyOfTheFinalBoardStaysInItsFrameAcrossATurn) {
  LoadArt("old");
  Resize(1280, 720);
  SetBoard({{1, 2, 1, 2, 1}, {2, 1, 2, 1, 2}, {1, 2, 1, 2, 1}, {2, 1, 2, 1, 2}, {1, 2, 1, 2, 1}});
  Spawn().GameOver();
  ASSERT_TRUE(
      StepUntil([] { return UI().artTest() && dynamic_cast<ui::ArtController*>(UI().artTest())->isGameOverShown(); }));
  engine::FrameLoop::StepFrames(30);
  const auto framed = [] {
    const ScreenRect frame = ScreenRect::Of(*UI().m_BoardUI->FindChild("Frame"));
    engine::Transform* tiles = UI().m_BoardView->FindChild("TilesGameOver")->transform();
    EXPECT_EQ(tiles->childCount(), 25);
    ScreenRect spread{1e9f, 1e9f, -1e9f, -1e9f};
    for (int i = 0; i < tiles->childCount(); ++i) {
      const engine::Vector3 at = engine::Camera::main()->WorldToScreenPoint(tiles->GetChild(i)->position());
      EXPECT_TRUE(at.x > frame.left && at.x < frame.right && at.y > frame.bottom && at.y < frame.top)
          << "tile " << i << " at " << at.x << "," << at.y << " outside its frame " << frame;
      spread = {std::min(spread.left, at.x), std::min(spread.bottom, at.y), std::max(spread.right, at.x),
                std::max(spread.top, at.y)};
    }
    // Five columns and rows of tiles fill the frame: their centres lie four fifths of
    // the board apart.
    for (const auto& [span, room] : {std::pair{spread.right - spread.left, frame.right - frame.left},
                                     std::pair{spread.top - spread.bottom, frame.top - frame.bottom}})
      EXPECT_GT(span, 0.7f * room) << spread << " in " << frame;
  };
  {
    SCOPED_TRACE("opened in a wide window");
    framed();
  }
  Resize(540, 960);
  {
    SCOPED_TRACE("turned to portrait while open");
    framed();
  }
}

}  // namespace
