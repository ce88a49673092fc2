// The settings card in the real game scene: the gear on the pause panel opens it, its
// switches apply at once and are kept in the store, and the next start comes up with
// them.
#include <gtest/gtest.h>

#include <string>

#include "app/art/SpriteAtlas.h"
#include "app/art/TilePalette.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/io/PreferenceStore.h"
#include "engine/lang/LanguageChoice.h"
#include "engine/lang/Translation.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerDispatcher.h"
#include "engine/ui/TextLabel.h"
#include "framework/MotionHelper.h"
#include "support/GameSceneFixture.h"
#include "ui/SettingsController.h"
#include "ui/UIController.h"

namespace {

using framework::Components;

class SettingsCardTest : public testsupport::GameSceneFixture {
 protected:
  void TearDown() override {
    GameSceneFixture::TearDown();
    engine::Translation::Reset();
    engine::Application::SetPrefersReducedMotion(false);
    app::art::SpriteAtlas::UsePalette(board::Palette::Standard);
  }

  static ui::UIController& UI() { return *framework::Controllers::Get<ui::UIController>(); }
  static ui::SettingsController& Settings() { return *framework::Controllers::Get<ui::SettingsController>(); }
  static engine::GameObject* PauseCard() { return UI().m_Pause->FindChild("Card"); }

  // A player's tap at the middle of a button, then a frame.
  static void TapButton(const engine::GameObject* object) {
    ASSERT_NE(object, nullptr);
    const auto* rect = object->GetComponent<engine::RectTransform>();
    const engine::Vector2 screen = engine::PointerDispatcher::ScreenCenterOf(*rect);
    const float y = static_cast<float>(engine::Screen::height()) - screen.y;
    engine::Input::OnPointer(screen.x, y, true, false);
    engine::Input::OnPointer(screen.x, y, false, false);
    engine::FrameLoop::Step();
  }
  static void Key(const std::string& name) {
    engine::Input::OnKey(name);
    engine::FrameLoop::Step();
  }

  static void OpenCard() {
    Hub().RaiseEvent(Events().UI_PAUSE, framework::EventParam(nullptr));
    engine::FrameLoop::StepFrames(20);
    TapButton(PauseCard()->FindChild("Settings"));
    engine::FrameLoop::StepFrames(20);
  }
  static std::string StateOf(const char* row) {
    return Settings().m_Card->FindChild(row)->FindChild("State")->GetComponent<engine::TextLabel>()->text();
  }
  static void Restart() {
    Relaunch(board::BoardData::PackagedPath());
    ASSERT_TRUE(StepUntilAtRest());
  }
};

// A tap on the language goes on to the next language the game speaks: every text shown
// is in it at once, the row names it in its own words, and the store keeps it; after the
// last comes English again.
TEST_F(SettingsCardTest, TheLanguageRowChangesTheLanguageAtOnceAndKeepsIt) {
  OpenCard();
  engine::GameObject* language = Settings().m_Card->FindChild("Language");
  const auto* title = Settings().m_Card->FindChild("Title")->GetComponent<engine::TextLabel>();
  const auto* name = language->FindChild("Value")->GetComponent<engine::TextLabel>();
  const auto* goal = UI().m_TextGoal;
  EXPECT_EQ(name->text(), "English");
  TapButton(language);
  EXPECT_EQ(engine::Translation::Language(), "de");
  EXPECT_EQ(name->text(), "Deutsch");
  EXPECT_EQ(title->text(), "EINSTELLUNGEN");
  EXPECT_EQ(StateOf("ColorBlind"), "AUS");
  EXPECT_EQ(goal->text(), "Ziel 8") << "the game behind the card follows too";
  EXPECT_EQ(engine::PreferenceStore::Default().GetString("Language"), "de");
  EXPECT_EQ(Components::Settings.language, "de");

  const auto& known = engine::LanguageChoice::Known();
  for (std::size_t i = 2; i < known.size(); ++i) TapButton(language);
  EXPECT_EQ(engine::Translation::Language(), known.back().code);
  EXPECT_EQ(name->text(), known.back().name);
  TapButton(language);
  EXPECT_EQ(engine::Translation::Language(), "en");
  EXPECT_EQ(title->text(), "SETTINGS");
  EXPECT_EQ(engine::PreferenceStore::Default().GetString("Language"), "en") << "English chosen is a choice too";
}

TEST_F(SettingsCardTest, TheGearOpensTheCardInThePauseCardsPlaceAndItGoesBackTheWayItCame) {
  OpenCard();
  EXPECT_TRUE(Settings().isShown());
  EXPECT_FALSE(PauseCard()->activeSelf());
  EXPECT_TRUE(UI().m_Pause->activeSelf()) << "the card stands on the pause panel";

  // Escape (as the close button) goes back to the pause card; a second one resumes.
  Key("Escape");
  EXPECT_FALSE(Settings().isShown());
  EXPECT_TRUE(PauseCard()->activeSelf());
  EXPECT_TRUE(UI().m_Pause->activeSelf());
  Key("Escape");
  EXPECT_FALSE(UI().m_Pause->activeSelf());

  // Enter closes it too; so does its button.
  OpenCard();
  Key("Return");
  EXPECT_FALSE(Settings().isShown());
  TapButton(PauseCard()->FindChild("Settings"));
  TapButton(Settings().m_Card->FindChild("Close"));
  EXPECT_FALSE(Settings().isShown());
  EXPECT_TRUE(PauseCard()->activeSelf());

  // Left open when the panel goes (a new game, a resume from elsewhere), the pause panel
  // opens on its own card next time.
  TapButton(PauseCard()->FindChild("Settings"));
  ASSERT_TRUE(Settings().isShown());
  UI().HidePause();
  engine::FrameLoop::Step();
  Hub().RaiseEvent(Events().UI_PAUSE, framework::EventParam(nullptr));
  engine::FrameLoop::Step();
  EXPECT_TRUE(PauseCard()->activeSelf());
  EXPECT_FALSE(Settings().isShown());
}

TEST_F(SettingsCardTest, SwitchesApplyAtOnceAndTheNextStartComesUpWithThem) {
  OpenCard();
  EXPECT_EQ(StateOf("ColorBlind"), "OFF");
  TapButton(Settings().m_Card->FindChild("ColorBlind"));
  TapButton(Settings().m_Card->FindChild("ReducedMotion"));
  TapButton(Settings().m_Card->FindChild("LargeText"));
  EXPECT_EQ(StateOf("ColorBlind"), "ON");
  EXPECT_EQ(StateOf("ReducedMotion"), "ON");
  EXPECT_EQ(StateOf("LargeText"), "ON");

  // At once: the board's faces and their ink, the animations, the labels.
  EXPECT_EQ(Components::Settings.palette, board::Palette::ColorBlind);
  EXPECT_EQ(app::art::SpriteAtlas::palette(), board::Palette::ColorBlind);
  const board::Tile& tile = At(0, 0);
  EXPECT_EQ(tile.textMesh->color(), app::art::TilePalette::TextColor(tile.number, board::Palette::ColorBlind));
  EXPECT_TRUE(framework::MotionHelper::IsReduced());
  EXPECT_TRUE(engine::TextLabel::largeText());
  // Kept as plain entries.
  EXPECT_EQ(engine::PreferenceStore::Default().GetString("Palette"), "colorblind");
  EXPECT_EQ(engine::PreferenceStore::Default().GetInt("ReducedMotion"), 1);

  // The next start, before its first board is laid out.
  engine::FrameLoop::ResetAll();
  app::art::SpriteAtlas::UsePalette(board::Palette::Standard);
  Restart();
  EXPECT_EQ(Components::Settings.palette, board::Palette::ColorBlind);
  EXPECT_TRUE(Components::Settings.reducedMotion);
  EXPECT_TRUE(Components::Settings.largeText);
  EXPECT_EQ(app::art::SpriteAtlas::palette(), board::Palette::ColorBlind);
  EXPECT_TRUE(engine::TextLabel::largeText());
  for (std::int32_t col = 0; col < GameBoard().size; ++col) {
    const board::Tile& t = At(1, col);
    EXPECT_EQ(t.textMesh->color(), app::art::TilePalette::TextColor(t.number, board::Palette::ColorBlind)) << col;
  }

  // And back: every switch turns off again, and stays off.
  OpenCard();
  TapButton(Settings().m_Card->FindChild("ColorBlind"));
  TapButton(Settings().m_Card->FindChild("ReducedMotion"));
  TapButton(Settings().m_Card->FindChild("LargeText"));
  EXPECT_EQ(tile.textMesh->color(), app::art::TilePalette::TextColor(tile.number));
  engine::FrameLoop::ResetAll();
  Restart();
  EXPECT_EQ(Components::Settings, board::PlayerSettings{});
}

// Where the system asks for less motion (the browser's prefers-reduced-motion), a
// player who chose nothing starts with it; one who turned it off keeps it off.
TEST_F(SettingsCardTest, AFirstStartTakesReducedMotionFromTheSystem) {
  engine::Application::SetPrefersReducedMotion(true);
  Restart();
  EXPECT_TRUE(Components::Settings.reducedMotion);
  OpenCard();
  EXPECT_EQ(StateOf("ReducedMotion"), "ON");
  TapButton(Settings().m_Card->FindChild("ReducedMotion"));
  EXPECT_FALSE(Components::Settings.reducedMotion);
  Restart();
  EXPECT_FALSE(Components::Settings.reducedMotion);
}

// The lesson's tiles are drawn like the board's: after a switch their numbers take the
// other palette's ink too.
TEST_F(SettingsCardTest, TheLessonsTilesFollowThePalette) {
  OpenCard();
  TapButton(Settings().m_Card->FindChild("ColorBlind"));
  auto& lesson = *framework::Controllers::Get<ui::LessonController>();
  lesson.Show();
  const auto* two = lesson.m_Steps[0]->FindChild("A")->FindChild("Number")->GetComponent<engine::TextLabel>();
  ASSERT_EQ(two->text(), "2");
  EXPECT_EQ(two->color(), app::art::TilePalette::TextColor(2, board::Palette::ColorBlind));
}

}  // namespace
