/*
 * Plays whole games in the real scene and checks that the star label, the break button and the
 * saved game agree with the live count. A test stores a star count, loads the scene, acts through
 * taps, keys or waiting, and calls ExpectShownIsStored at each stage. One test goes through the
 * ways a finished game's offer of more stars can end, the other spends stars on breaking a tile.
 * Platform, editor flag and ad settings are static, so each round sets the ones it depends on.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/ads/AdMediation.h"
#include "engine/ads/AdSettings.h"
#include "engine/core/Application.h"
#include "engine/loop/FrameLoop.h"
#include "engine/ui/Button.h"
#include "engine/ui/Input.h"
#include "engine/ui/TextLabel.h"
#include "persistence/DataController.h"
#include "persistence/GameJson.h"
#include "support/GameSceneFixture.h"
#include "support/Taps.h"
#include "ui/ArtController.h"
#include "ui/UIController.h"

namespace {

using framework::Components;
using testsupport::Picture;

// Stuck after one move: tapping the lower 3 of the middle column ends the game.
const Picture kLastMove = {{5, 6, 3, 5, 6}, {6, 5, 3, 6, 5}, {1, 2, 1, 2, 1}, {2, 1, 2, 1, 2}, {1, 2, 1, 2, 1}};

// What the player does with the offer of more stars; RunOut means touching nothing until its
// countdown ends.
enum class Answer { Yes, No, RunOut };
// How the rewarded video ends. None means that no video is expected to play, even if the offer is
// taken.
enum class Video { None, Watched, Closed, Escape };

// The star count in the real game scene: what the label and the break button show
// against what the store holds, through each road a game's end can take.
class UIControllerStarsTest : public testsupport::GameSceneFixture {
 protected:
  void TearDown() override {
    GameSceneFixture::TearDown();
    engine::Application::SetPlatform(engine::Application::Platform::Desktop);
    engine::Application::SetEditor(false);
  }

  static ui::UIController& UI() { return *framework::Controllers::Get<ui::UIController>(); }
  // The UI controller holds its art controller under another type, so it is cast back; a different
  // type there would give a null pointer, which is dereferenced unchecked.
  static ui::ArtController& Art() { return *dynamic_cast<ui::ArtController*>(UI().artTest()); }
  static persistence::IDataService& Secure() { return *services::ServicesManager::DataSecure(); }

  // A player who owns this many stars starts the game.
  static void StartWithStars(std::int32_t stars) {
    // The order matters: old data is cleared, the count is saved, and only then are the services
    // reset and the scene loaded. The game thus has to pick its stars up from the store, as at a
    // real launch.
    Clean();
    board::Game saved;
    saved.star = stars;
    Secure().SetObject("SaveData", saved);
    Secure().Save();
    services::ServicesManager::ResetSingleton();
    engine::SceneManager::Register("game", app::GameScene::Build);
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(0));
    ASSERT_TRUE(StepUntilAtRest());
  }

  static void SetAds(bool rewardedReady) {
    engine::AdSettings settings;
    settings.rewardedReady = rewardedReady;
    engine::AdMediation::SetSettings(settings);
  }

  // The label, the break button and the store all tell the live count.
  static void ExpectShownIsStored(const std::string& when) {
    SCOPED_TRACE(when);
    // The live count is the yardstick for the other three. The button must be usable exactly from
    // the cost upwards, so a count equal to the cost is enough.
    const std::int32_t live = Components::GameData.star;
    EXPECT_EQ(UI().m_TextStar->text(), std::to_string(live));
    EXPECT_EQ(UI().m_BtnSkillBreak->interactable(), live >= Data().starSkillBreakRequire);
    const auto stored = Secure().GetObject<board::Game>("SaveData");
    // An empty result must stop here, since the next line dereferences it.
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->star, live);
  }

  static void EndTheGame() {
    SetBoard(kLastMove);
    TapCell(3, 2);
    // The state turns to NONE when the game is over; one more frame lets the screens follow. A
    // failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(StepUntil([] { return Components::GameData.state == board::GameState::NONE; }));
    engine::FrameLoop::Step();
  }

  static void Tap(engine::GameObject* object) {
    ASSERT_NE(object, nullptr);
    testsupport::TapCentreOf(*object);
  }

  static engine::GameObject* AdClose(const char* ad) {
    // The ad overlay lives in the persistent scene, not in the game's. Without its root the result
    // is null, which Tap reports as a failure.
    for (const auto& root : engine::SceneManager::PersistentScene().roots())
      if (root->name() == "AdMediation") return root->FindChild(ad)->FindChild("Close");
    return nullptr;
  }
};

TEST_F(UIControllerStarsTest, ShownAndStoredStarsAgreeThroughEveryEndOfAGame) {
  // In each row, paid tells whether the award is given a second time. Off Android accepting is
  // enough; on Android the video must be watched to its end, so accepting with none ready pays
  // nothing.
  const struct {
    const char* name;
    bool android;
    bool editor;
    bool videoReady;
    Answer answer;
    Video video;
    bool paid;
  } cases[] = {
      {"desktop, offer taken", false, false, true, Answer::Yes, Video::None, true},
      {"editor without a video, offer taken", false, true, false, Answer::Yes, Video::None, true},
      {"desktop, offer declined", false, false, true, Answer::No, Video::None, false},
      {"desktop, offer ran out", false, false, true, Answer::RunOut, Video::None, false},
      {"android, video watched", true, false, true, Answer::Yes, Video::Watched, true},
      {"android, video closed early", true, false, true, Answer::Yes, Video::Closed, false},
      {"android, video closed with Escape", true, false, true, Answer::Yes, Video::Escape, false},
      {"android, offer declined", true, false, true, Answer::No, Video::None, false},
      {"android editor without a video, offer taken", true, true, false, Answer::Yes, Video::None, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Application::SetPlatform(c.android ? engine::Application::Platform::Android
                                               : engine::Application::Platform::Desktop);
    engine::Application::SetEditor(c.editor);
    StartWithStars(10);
    SetAds(c.videoReady);
    ExpectShownIsStored("at the start");

    EndTheGame();
    // The award is already part of the live count when the offer appears. It must be above zero,
    // or paid and unpaid endings would look the same.
    const std::int32_t award = Components::Temp.starAdd;
    ASSERT_GT(award, 0);
    ASSERT_TRUE(Art().isGetStarShown());
    ExpectShownIsStored("on the offer");

    switch (c.answer) {
      case Answer::Yes:
        Tap(Art().m_GetMoreStar->FindChild("Yes"));
        break;
      case Answer::No:
        Tap(Art().m_GetMoreStar->FindChild("No"));
        break;
      case Answer::RunOut:
        // No tap is made: the offer has to close by itself within 600 frames.
        ASSERT_TRUE(StepUntil([] { return !Art().isGetStarShown(); }, 600));
        break;
    }
    if (c.video != Video::None) {
      ASSERT_TRUE(engine::AdMediation::isRewardedVideoShowing());
      ExpectShownIsStored("during the video");
      EXPECT_EQ(Components::GameData.star, 10 + award) << "nothing is paid before the video ends";
      if (c.video == Video::Watched) {
        ASSERT_TRUE(StepUntil([] { return !engine::AdMediation::isRewardedVideoShowing(); }, 600));
      } else {
        // Both early exits come while the video is still running, one through its Close button and
        // one through the Escape key, which is handled in the next frame.
        engine::FrameLoop::StepFrames(18);
        if (c.video == Video::Closed) {
          Tap(AdClose("RewardedVideo"));
        } else {
          engine::Input::OnKey("Escape");
          engine::FrameLoop::Step();
        }
        EXPECT_FALSE(engine::AdMediation::isRewardedVideoShowing());
      }
    }
    ASSERT_TRUE(StepUntil([] { return Art().isGameOverShown(); }, 60));
    // With an award of 3, for example, the player has 13 on the offer, then 16 if paid and still
    // 13 if not.
    EXPECT_EQ(Components::GameData.star, 10 + award + (c.paid ? award : 0));
    ExpectShownIsStored("on the game-over screen");

    engine::FrameLoop::StepFrames(30);
    // Restarting shows that the count also carries over into the next game, on screen and in the
    // store.
    Tap(Art().m_GameOver->FindChild("Restart"));
    ASSERT_TRUE(StepUntilAtRest());
    ExpectShownIsStored("in the next game");
  }
}

TEST_F(UIControllerStarsTest, BreakingATileSpendsItsStarsOnScreenAndInTheStore) {
  const std::int32_t cost = Data().starSkillBreakRequire;
  for (const bool android : {false, true}) {
    SCOPED_TRACE(android ? "android" : "desktop");
    engine::Application::SetPlatform(android ? engine::Application::Platform::Android
                                             : engine::Application::Platform::Desktop);
    // Five stars more than the cost leave exactly 5, so a break that charged nothing or charged
    // twice would show.
    StartWithStars(cost + 5);
    ExpectShownIsStored("before the break");
    Tap(UI().m_BtnSkillBreak->gameObject());
    // The button only puts the game into BREAK_ONE; the tap on a cell then chooses the tile.
    ASSERT_EQ(Components::GameData.state, board::GameState::BREAK_ONE);
    TapCell(2, 2);
    ASSERT_TRUE(StepUntilAtRest());
    EXPECT_EQ(Components::GameData.star, 5);
    ExpectShownIsStored("after the break");
  }
}

}  // namespace
