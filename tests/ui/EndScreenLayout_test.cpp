/*
 * Opens the end screen and the new-goal notice by raising game events on the interface fixture,
 * steps frames, and then reads rectangles, label texts and counts of raised events. The end-screen
 * tests run once for each art, with Title and Ribbon hiding which art controller holds the
 * heading. GameData is shared between openings, so OpenGameOver writes its score fields before it
 * raises GAME_OVER. Tests that loop over cases close one showing before they open the next.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>

#include "engine/loop/FrameLoop.h"
#include "engine/render/Screen.h"
#include "engine/ui/TextLabel.h"
#include "support/ScreenRect.h"
#include "ui/ArtNewController.h"
#include "ui/ArtOldController.h"
#include "ui/UISceneFixture.h"

namespace uitest {
namespace {

using Art = app::GameInterface::Art;
using testsupport::ScreenRect;

// A 9:16 portrait, a 16:9 landscape and a 3:4 portrait, so a layout that fits just one shape
// fails.
const std::pair<int, int> kScreens[] = {{540, 960}, {1280, 720}, {1536, 2048}};

class EndScreenTest : public UISceneFixture, public ::testing::WithParamInterface<Art> {
 protected:
  void SetUp() override {
    UISceneFixture::SetUp();
    Load(GetParam());
  }
  bool IsNew() const { return GetParam() == Art::New; }
  // The casts are unchecked: they hold because IsNew reads the same parameter that SetUp gave to
  // Load.
  engine::GameObject& Title() {
    return IsNew() ? *static_cast<ui::ArtNewController&>(art()).m_NormalLabel
                   : *static_cast<ui::ArtOldController&>(art()).m_NormalGameOver;
  }
  engine::GameObject& Ribbon() {
    return IsNew() ? *static_cast<ui::ArtNewController&>(art()).m_BestLabel
                   : *static_cast<ui::ArtOldController&>(art()).m_NewBestGameOver;
  }
  void OpenGameOver(std::int32_t score, std::int32_t bestScore, bool isNewBest = false) {
    auto& game = framework::Components::GameData;
    game.score = score;
    game.bestScore = bestScore;
    game.isNewBest = isNewBest;
    Raise(m_Events.GAME_OVER);
    engine::FrameLoop::Step();
  }
};

// The lambda ends the test names in New or Old instead of an index.
INSTANTIATE_TEST_SUITE_P(Variants, EndScreenTest, ::testing::Values(Art::New, Art::Old),
                         [](const auto& info) { return info.param == Art::New ? "New" : "Old"; });

TEST_P(EndScreenTest, NoButtonCoversTheTitleOrTheRibbon) {
  for (const auto& [width, height] : kScreens) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    engine::Screen::SetSize(width, height);
    for (const bool isNewBest : {false, true}) {
      OpenGameOver(10, 20, isNewBest);
      engine::FrameLoop::StepFrames(20);
      engine::GameObject& heading = isNewBest ? Ribbon() : Title();
      // The overlap check below means something only if this heading is the one on show.
      ASSERT_TRUE(On(&heading));
      const ScreenRect headingRect = ScreenRect::Of(heading);
      for (const char* button : {"LeaderBoard", "Rate", "Share", "Restart"}) {
        engine::GameObject* found = Find(art().m_GameOver, button);
        ASSERT_NE(found, nullptr) << button;
        EXPECT_FALSE(ScreenRect::Of(*found).Overlaps(headingRect))
            << button << " " << ScreenRect::Of(*found) << " over " << heading.name() << " " << headingRect;
      }
      Raise(m_Events.GAME_INIT);
      engine::FrameLoop::Step();
    }
  }
}

TEST_P(EndScreenTest, ScreenShowsTheGamesScoreAndTheBestWithTheNewBestMarked) {
  struct Case {
    std::int32_t score, bestScore;
    bool marked;
  };
  // The mark is expected when the score equals a best above zero: 900 of 900 and 1 of 1, but not 0
  // of 0. isNewBest stays false throughout, so the mark cannot come from that flag.
  for (const Case c : {Case{340, 900, false}, Case{900, 900, true}, Case{0, 0, false}, Case{1, 1, true}}) {
    SCOPED_TRACE(std::to_string(c.score) + " of " + std::to_string(c.bestScore));
    OpenGameOver(c.score, c.bestScore);
    EXPECT_EQ(art().m_TextScoreGameOver->text(), std::to_string(c.score));
    EXPECT_EQ(art().m_TextBestScoreGameOver->text(), std::to_string(c.bestScore));
    EXPECT_EQ(On(art().m_NewBestScore), c.marked);
    Raise(m_Events.GAME_INIT);
    engine::FrameLoop::Step();
  }
}

TEST_P(EndScreenTest, TapsWaitUntilTheScreenHasSettled) {
  OpenGameOver(10, 20);
  engine::GameObject& restart = *Find(art().m_GameOver, "Restart");
  TapAt(restart);
  Key("Return");
  EXPECT_EQ(Raised("GAME_RESTART"), 0) << "a tap in the screen's first moment started a new game";
  EXPECT_TRUE(On(art().m_GameOver));
  // The early tap and key came one frame after opening; 22 frames later the same button must
  // answer.
  engine::FrameLoop::StepFrames(22);
  TapAt(restart);
  EXPECT_EQ(Raised("GAME_RESTART"), 1);
  // Each opening waits again.
  OpenGameOver(10, 20);
  TapAt(*Find(art().m_GameOver, "Restart"));
  // The count runs over the whole test, so staying at 1 means the second opening ignored its early
  // tap.
  EXPECT_EQ(Raised("GAME_RESTART"), 1);
}

// The new-goal notice belongs to both arts alike.
class TargetNoticeTest : public UISceneFixture {};

TEST_F(TargetNoticeTest, MessageStaysInsideItsCardForEveryGoal) {
  Load(Art::New);
  engine::GameObject& card = *Find(ui().m_GetTarget, "Card");
  // The card's art has a rim; text inside it must keep clear of that too.
  constexpr float kRim = 40.0f;
  for (const auto& [width, height] : kScreens) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    engine::Screen::SetSize(width, height);
    // The message names goal + 1, so 9 and 99 are where it gains a digit, and 998 gives 999.
    for (const std::int32_t goal : {1, 8, 9, 10, 99, 100, 998}) {
      Raise(m_Events.GAME_GET_TARGET, goal);
      engine::FrameLoop::StepFrames(20);
      ScreenRect inner = ScreenRect::Of(card);
      // The rim is scaled with the card, taken as 450 units wide: a card 900 pixels across has a
      // rim of 80. Only the left and right edges are pulled in.
      const float rim = kRim * (inner.right - inner.left) / 450.0f;
      inner.left += rim;
      inner.right -= rim;
      const ScreenRect message = ScreenRect::Of(*ui().m_TextNextTarget->gameObject());
      EXPECT_TRUE(message.Inside(inner)) << goal << ": " << message << " in " << inner;
      EXPECT_TRUE(ui().m_TextNextTarget->fitWidth()) << "a long goal would run past the card";
      EXPECT_NE(ui().m_TextNextTarget->text().find(std::to_string(goal + 1)), std::string::npos);
      ui().HideGetTarget();
    }
  }
}

}  // namespace
}  // namespace uitest
