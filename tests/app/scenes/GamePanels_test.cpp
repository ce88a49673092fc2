#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <regex>
#include <string>

#include "app/CommandLine.h"
#include "app/SceneList.h"
#include "app/automation/LeaderboardStateSection.h"
#include "app/automation/StatsStateSection.h"
#include "app/automation/UiStateSection.h"
#include "engine/ads/AdMediation.h"
#include "engine/ads/AdSettings.h"
#include "engine/core/Application.h"
#include "engine/core/SystemBrowser.h"
#include "engine/headless/HeadlessClipboard.h"
#include "engine/loop/FrameLoop.h"
#include "engine/ui/Clipboard.h"
#include "engine/ui/Input.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIImage.h"
#include "persistence/PlayerStats.h"
#include "services/ServiceHostsConfig.h"
#include "services/ServicesManager.h"
#include "support/FakeOpener.h"
#include "support/GameSceneFixture.h"
#include "support/ScreenRect.h"
#include "support/Taps.h"
#include "support/TempFolder.h"
#include "ui/ArtController.h"
#include "ui/ArtNewController.h"
#include "ui/ArtOldController.h"
#include "ui/LeaderboardController.h"
#include "ui/LessonController.h"
#include "ui/ShareController.h"
#include "ui/StatsController.h"
#include "ui/ToastController.h"
#include "ui/UIController.h"

namespace {

using framework::Components;
using testsupport::Picture;

// No two neighbours equal: the board is stuck.
const Picture kStuck = {{1, 2, 1, 2, 1}, {2, 1, 2, 1, 2}, {1, 2, 1, 2, 1}, {2, 1, 2, 1, 2}, {1, 2, 1, 2, 1}};
const Picture kPairAtTheBottomLeft = {
    {1, 2, 1, 2, 1}, {2, 1, 2, 1, 2}, {1, 2, 1, 2, 1}, {2, 1, 2, 1, 2}, {3, 3, 1, 2, 1}};

// The panels in the real game scene, through the real tap path.
class GamePanelsTest : public testsupport::GameSceneFixture {
 protected:
  void SetUp() override {
    engine::Clipboard::Use(&m_Clipboard);
    GameSceneFixture::SetUp();
    NoAds();
  }

  void TearDown() override {
    GameSceneFixture::TearDown();
    engine::Clipboard::Use(nullptr);
  }

  static ui::UIController& UI() { return *framework::Controllers::Get<ui::UIController>(); }
  static ui::ArtController& Art() { return *dynamic_cast<ui::ArtController*>(UI().artTest()); }
  static ui::LeaderboardController& Board() { return *framework::Controllers::Get<ui::LeaderboardController>(); }
  static ui::LessonController& Lesson() { return *framework::Controllers::Get<ui::LessonController>(); }
  static engine::Json Dump() { return app::UiStateSection::Build(); }

  static void NoAds() {
    engine::AdSettings settings;
    settings.interstitialReady = false;
    settings.rewardedReady = false;
    engine::AdMediation::SetSettings(settings);
  }

  static void Key(const std::string& name) {
    engine::Input::OnKey(name);
    engine::FrameLoop::Step();
  }

  // Plays a frame so that what just opened is laid out, then taps the centre of the
  // named object under root.
  static void Tap(engine::GameObject* root, const std::string& path) {
    engine::FrameLoop::Step();
    engine::GameObject* object = root;
    std::size_t start = 0;
    while (object && start <= path.size()) {
      const std::size_t slash = path.find('/', start);
      const std::size_t end = slash == std::string::npos ? path.size() : slash;
      object = object->FindChild(path.substr(start, end - start));
      start = end + 1;
    }
    ASSERT_NE(object, nullptr) << path;
    testsupport::TapCentreOf(*object);
  }

  static void OpenPause() {
    testsupport::TapCentreOf(*UI().m_InGameUI->FindChild("Pause"));
    ASSERT_EQ(Dump()["pause"], true);
  }

  // A game with this score ends on a stuck board after its target notice, and the
  // game-over screen has stood long enough to take taps.
  void EndAGame(std::int32_t score) {
    SetBoard(kStuck);
    Components::GameData.score = score;
    Hub().RaiseEvent(Events().GAME_GET_TARGET, framework::EventParam(nullptr, std::int32_t{2}));
    engine::FrameLoop::Step();
    Key("Return");
    ASSERT_EQ(Dump()["gameOver"], true);
    engine::FrameLoop::StepFrames(60);
  }

  static void LoadArt(const char* art) {
    Clean();
    app::CommandLine options;
    options.art = art;
    app::SceneList::Register(options);
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(1));
    ASSERT_TRUE(StepUntilAtRest());
  }

  engine::HeadlessClipboard m_Clipboard;
};

TEST_F(GamePanelsTest, EveryLeaderboardButtonOpensThePanel) {
  struct Case {
    const char* art;
    bool gameOver;
  };
  for (const Case& c : {Case{"new", false}, Case{"new", true}, Case{"old", false}, Case{"old", true}}) {
    SCOPED_TRACE(std::string(c.art) + (c.gameOver ? ", game over" : ", paused"));
    LoadArt(c.art);
    NoAds();
    EXPECT_EQ(Dump()["leaderboard"], false);
    if (c.gameOver) {
      EndAGame(10);
      engine::GameObject* screen = Art().m_GameOver;
      Tap(screen, screen->FindChild("LeaderBoard") ? "LeaderBoard" : "Card/LeaderBoard");
    } else {
      OpenPause();
      Tap(UI().m_Pause, "Card/LeaderBoard");
    }
    EXPECT_EQ(Dump()["leaderboard"], true);
    // Over everything: a tap on its card reaches nothing under it.
    Tap(Board().m_Panel, "Column/Card");
    EXPECT_EQ(Dump()["leaderboard"], true);
    EXPECT_EQ(Dump()["gameOver"], c.gameOver);
    EXPECT_EQ(Dump()["pause"], !c.gameOver);
  }
}

TEST_F(GamePanelsTest, ThePanelClosesWithItsButtonEscapeOrATapBesideItsCard) {
  const auto closeButton = [] { Tap(Board().m_Panel, "Column/Card/Close"); };
  const auto escape = [] { Key("Escape"); };
  // Near the top-left corner of the screen, beside the card (the bottom holds the banner).
  const auto tapBeside = [] { testsupport::TapScreenPoint({8.0f, 900.0f}); };
  int way = 0;
  for (const auto& close : {+closeButton, +escape, +tapBeside}) {
    SCOPED_TRACE(++way);
    OpenPause();
    Tap(UI().m_Pause, "Card/LeaderBoard");
    ASSERT_EQ(Dump()["leaderboard"], true);
    close();
    EXPECT_EQ(Dump()["leaderboard"], false);
    // Back on the pause panel, which the closing tap or key did not reach.
    EXPECT_EQ(Dump()["pause"], true);
    Key("Escape");
    ASSERT_EQ(Dump()["pause"], false);
  }
}

TEST_F(GamePanelsTest, EachGameOverPutsTheGameOnTheStoredList) {
  OpenPause();
  Tap(UI().m_Pause, "Card/LeaderBoard");
  EXPECT_TRUE(Board().m_Empty->activeSelf());
  EXPECT_FALSE(Board().m_Rows[0].root->activeSelf());
  Key("Escape");
  Key("Escape");

  EndAGame(120);
  Key("Return");
  ASSERT_TRUE(StepUntilAtRest());
  EndAGame(345);
  const engine::Json stored = app::LeaderboardStateSection::Build();
  ASSERT_EQ(stored.size(), 2u) << stored;
  EXPECT_EQ(stored[0]["score"], 345);
  EXPECT_EQ(stored[0]["bestNumber"], 2);
  EXPECT_EQ(stored[1]["score"], 120);
  EXPECT_EQ(stored[0]["date"], ui::LeaderboardController::Today());
  EXPECT_TRUE(std::regex_match(ui::LeaderboardController::Today(), std::regex(R"(\d{4}-\d{2}-\d{2})")));

  Tap(Art().m_GameOver, "LeaderBoard");
  const ui::LeaderboardController::Row& first = Board().m_Rows[0];
  EXPECT_EQ(first.score->text(), "345");
  EXPECT_EQ(first.bestNumber->text(), "2");
  EXPECT_EQ(first.date->text(), ui::LeaderboardController::Today());
  EXPECT_EQ(Board().m_Rows[1].score->text(), "120");
  EXPECT_TRUE(Board().m_Rows[1].root->activeSelf());
  EXPECT_FALSE(Board().m_Rows[2].root->activeSelf());
  EXPECT_FALSE(Board().m_Empty->activeSelf());
}

TEST_F(GamePanelsTest, ShareCopiesTheResultFromThePausePanelAndTheGameOverScreen) {
  Components::GameData.score = 1234;
  OpenPause();
  Tap(UI().m_Pause, "Card/Share");
  EXPECT_EQ(m_Clipboard.GetText(),
            "I reached " + std::to_string(GameBoard().maxNumber) + " in numrise with 1234 points");
  EXPECT_EQ(Dump()["toast"], "Copied");
  Key("Escape");

  EndAGame(77);
  Tap(Art().m_GameOver, "Share");
  EXPECT_EQ(m_Clipboard.GetText(), "I reached 2 in numrise with 77 points");
}

TEST_F(GamePanelsTest, WithoutAClipboardShareSaysItCouldNotCopy) {
  engine::Clipboard::Use(nullptr);
  OpenPause();
  Tap(UI().m_Pause, "Card/Share");
  EXPECT_EQ(Dump()["toast"], "No clipboard to copy to");
}

// Links are opened for real here, by an opener of the test's own. Its answer comes over
// the frames after the tap: the toast says so when no browser took the store page.
TEST_F(GamePanelsTest, RateWithoutABrowserSaysSo) {
  struct Case {
    const char* what;
    const char* opener;  // the opener's body; none on the search path at all when null
    bool toast;
  };
  const Case cases[] = {
      {"no opener to start", nullptr, true},
      {"the opener finds no browser", "sleep 0.2; exit 3", true},
      {"a browser took the page", "sleep 0.2; exit 0", false},
  };
  engine::Application::SetOpenLinks(true);
  OpenPause();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    framework::Controllers::Get<ui::ToastController>()->Hide();
    testsupport::TempFolder nowhere;
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    std::optional<testsupport::FakeOpener> opener;
    if (c.opener)
      opener.emplace(c.opener);
    else
      setenv("PATH", nowhere.Path().c_str(), 1);
    Tap(UI().m_Pause, "Card/Rate");
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (engine::SystemBrowser::WaitingCount() > 0 && std::chrono::steady_clock::now() < end) {
      engine::FrameLoop::Step();
      usleep(2000);
    }
    engine::FrameLoop::Step();
    if (!c.opener) setenv("PATH", path.c_str(), 1);
    EXPECT_EQ(Dump()["toast"], std::string(c.toast ? ui::UIController::kNoBrowser : ""));
    EXPECT_EQ(engine::Application::lastOpenedURL(), UI().StoreLink());
  }
  engine::Application::SetOpenLinks(false);
}

// A player on the first start, who has not seen the lesson.
class LessonTest : public GamePanelsTest {
 protected:
  LessonTest() { m_LessonSeen = false; }

  static bool Done() { return engine::PreferenceStore::Default().GetInt(ui::LessonController::LESSON_DONE, 0) == 1; }
};

TEST_F(LessonTest, TheFirstStartOpensTheLessonWhichHoldsTheBoardUntilItsLastCard) {
  ASSERT_EQ(Components::GameData.countAppPlay, 1);
  EXPECT_EQ(Dump()["lesson"], true);
  SetBoard(kPairAtTheBottomLeft);
  for (std::size_t step = 0; step < 3; ++step) {
    EXPECT_EQ(Lesson().step(), step);
    EXPECT_TRUE(Lesson().m_Steps[step]->activeSelf());
    EXPECT_FALSE(Done());
    // A tap on the pair goes on to the next card and merges nothing.
    TapCell(0, 0);
    EXPECT_EQ(Components::GameData.state, board::GameState::PLAY);
    EXPECT_EQ(CurrentBoard(), kPairAtTheBottomLeft);
  }
  EXPECT_EQ(Dump()["lesson"], false);
  EXPECT_TRUE(Done());
  TapCell(0, 0);
  EXPECT_NE(Components::GameData.state, board::GameState::PLAY);
}

TEST_F(LessonTest, EnterGoesOnAndEscapeSkipsTheRestWithoutPausing) {
  Key("Return");
  EXPECT_EQ(Lesson().step(), 1u);
  Key("Escape");
  EXPECT_EQ(Dump()["lesson"], false);
  EXPECT_EQ(Dump()["pause"], false);
  EXPECT_TRUE(Done());
}

TEST_F(LessonTest, AFinishedLessonDoesNotOpenAgainButTheHelpButtonShowsItFromTheStart) {
  Key("Escape");
  ASSERT_TRUE(Done());
  // The same first start again (the play count was never saved): the lesson stays shut.
  Clean(false);
  engine::PreferenceStore::Default().SetInt(ui::LessonController::LESSON_DONE, 1);
  engine::SceneManager::Register("game", app::GameScene::Build);
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow(0));
  ASSERT_TRUE(StepUntilAtRest());
  ASSERT_EQ(Components::GameData.countAppPlay, 1);
  EXPECT_EQ(Dump()["lesson"], false);

  OpenPause();
  Tap(UI().m_Pause, "Card/Help");
  EXPECT_EQ(Dump()["lesson"], true);
  EXPECT_EQ(Lesson().step(), 0u);
  for (int card = 0; card < 3; ++card) testsupport::TapScreenPoint({270.0f, 480.0f});
  EXPECT_EQ(Dump()["lesson"], false);
  // Back on the pause panel.
  EXPECT_EQ(Dump()["pause"], true);
}

TEST_F(LessonTest, TheStarsCardTellsWhereStarsComeFromAndShowsThePlayersGoal) {
  const auto text = [](const char* card, const char* label) {
    return Lesson().m_Steps[2]->FindChild(card)->FindChild(label)->GetComponent<engine::TextLabel>()->plainText();
  };
  // Stars are paid at the end of a game by its highest number, not for reaching a goal.
  const std::string story = Lesson().m_Steps[2]->FindChild("Text")->GetComponent<engine::TextLabel>()->plainText();
  EXPECT_NE(story.find("highest number"), std::string::npos) << story;
  EXPECT_EQ(story.find("goal to earn"), std::string::npos) << story;
  EXPECT_EQ(text("Goal", "Label"), "Goal " + std::to_string(Components::GameData.targetNumber));

  // Opened again later from the pause panel, the card shows the goal of that moment.
  Key("Escape");
  Components::GameData.targetNumber = 12;
  OpenPause();
  Tap(UI().m_Pause, "Card/Help");
  ASSERT_EQ(Dump()["lesson"], true);
  EXPECT_EQ(text("Goal", "Label"), "Goal 12");
}

}  // namespace

namespace {

const ui::StatsController& Stats() { return *framework::Controllers::Get<ui::StatsController>(); }

TEST_F(GamePanelsTest, EachGameOverCountsInTheStatsThatTheChartButtonShows) {
  OpenPause();
  Tap(UI().m_Pause, "Card/Stats");
  ASSERT_EQ(Dump()["stats"], true);
  EXPECT_TRUE(Stats().m_Empty->activeSelf());
  EXPECT_FALSE(Stats().m_Charts->activeSelf());
  Key("Escape");
  EXPECT_EQ(Dump()["stats"], false);
  EXPECT_EQ(Dump()["pause"], true);
  Key("Escape");

  EndAGame(120);
  Key("Return");
  ASSERT_TRUE(StepUntilAtRest());
  EndAGame(345);
  const engine::Json stats = app::StatsStateSection::Build();
  EXPECT_EQ(stats, engine::Json::parse(R"({"games":2,"bestScore":345,"average30":232,"streak":0,"bestStreak":0,)"
                                       R"("topTiles":{"2":2}})"))
      << stats;

  // The card shows the same, and the stored stats are what a restart reads.
  framework::Controllers::Get<ui::StatsController>()->Show();
  EXPECT_EQ(Stats().m_Games->text(), "2");
  EXPECT_EQ(Stats().m_BestScore->text(), "345");
  EXPECT_EQ(Stats().m_Average->text(), "232");
  EXPECT_TRUE(Stats().m_Bars[0].column->gameObject()->activeSelf());
  EXPECT_EQ(Stats().m_Bars[0].tile->text(), "2");
  EXPECT_FALSE(Stats().m_Bars[1].column->gameObject()->activeSelf());
  EXPECT_TRUE(Stats().m_Marks[1]->gameObject()->activeSelf());
  EXPECT_FALSE(Stats().m_Marks[2]->gameObject()->activeSelf());
  EXPECT_EQ(persistence::PlayerStats::Load(*services::ServicesManager::DataSecure()), Stats().stats());
  // A tap beside the card closes it.
  testsupport::TapScreenPoint({8.0f, 900.0f});
  EXPECT_EQ(Dump()["stats"], false);
}

// The lowest edge, in screen pixels, of what shows under object.
float LowestShown(const engine::GameObject& object) {
  float lowest = 1e9f;
  if (!object.activeInHierarchy()) return lowest;
  if (object.GetComponent<engine::UIImage>() || object.GetComponent<engine::TextLabel>())
    lowest = testsupport::ScreenRect::Of(object).bottom;
  for (const auto& child : object.children()) lowest = std::min(lowest, LowestShown(*child));
  return lowest;
}

// The name's line at the card's foot shows only where everyone's board does; without a
// leaderboard server the card ends soon after its line of scores, with no room kept for it.
TEST_F(GamePanelsTest, TheStatsCardKeepsRoomForTheNameOnlyWhereAServerShowsIt) {
  constexpr float kCardWidth = 470.0f;
  constexpr float kCardHeight = 780.0f;
  // Reference pixels from the card's edge to the lowest thing shown on it: the card's
  // picture keeps what it holds 36 px inside its edge, and the name's line stands lower,
  // where it shows.
  struct Case {
    const char* host;
    bool nameShown;
    float footAtLeast, footAtMost;
  };
  // A server that refuses every connection is a server all the same: its board is offline.
  for (const Case& c : {Case{"", false, 36.0f, 50.0f}, Case{"http://127.0.0.1:9", true, 12.0f, 20.0f}}) {
    SCOPED_TRACE(*c.host ? c.host : "no server");
    TearDown();
    services::ServiceHostsConfig::UseLeaderboardHost(c.host);
    SetUp();
    EndAGame(120);
    framework::Controllers::Get<ui::StatsController>()->Show();
    engine::FrameLoop::StepFrames(30);
    const ui::StatsController& stats = Stats();
    EXPECT_EQ(stats.m_NameLine->activeSelf(), c.nameShown);
    const engine::GameObject& cardObject = *stats.m_Panel->FindChild("Column")->FindChild("Card");
    const testsupport::ScreenRect card = testsupport::ScreenRect::Of(cardObject);
    const float perReferencePixel = (card.right - card.left) / kCardWidth;
    float lowest = card.top;
    for (const auto& child : cardObject.children()) lowest = std::min(lowest, LowestShown(*child));
    const float foot = (lowest - card.bottom) / perReferencePixel;
    EXPECT_GE(foot, c.footAtLeast) << "the card's edge is too close to what it holds";
    EXPECT_LE(foot, c.footAtMost) << "an empty strip at the card's foot";
    if (c.nameShown) {
      EXPECT_NEAR((card.top - card.bottom) / perReferencePixel, kCardHeight, 0.5f);
    }
  }
  services::ServiceHostsConfig::UseLeaderboardHost("");
}

}  // namespace
