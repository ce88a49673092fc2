#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/scenes/GameInterface.h"
#include "app/scenes/GameScene.h"
#include "engine/ads/AdMediation.h"
#include "engine/ads/AdSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneManager.h"
#include "engine/loop/FrameLoop.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/sdl/SoftwareGraphics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LabelLayout.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIImage.h"
#include "framework/Components.h"
#include "framework/Controllers.h"
#include "framework/EventController.h"
#include "framework/EventParam.h"
#include "framework/EventsList.h"
#include "gameplay/SpawnController.h"
#include "persistence/BestGames.h"
#include "services/ServicesManager.h"
#include "support/TextSceneFixture.h"
#include "ui/IArtTest.h"
#include "ui/LeaderboardController.h"
#include "ui/LessonController.h"
#include "ui/ShareController.h"
#include "ui/ToastController.h"
#include "ui/UIController.h"

namespace {

using framework::Components;

// The window shapes the pictures of the game are made at (a phone, a tablet, a desktop
// window) and the browser's phone page, in CSS pixels and at its pixel ratio of 3; and the
// side-by-side layout from a 4:3 window to a phone held sideways and a wide screen, and a
// window barely wider than tall, which keeps the portrait column.
struct Shape {
  int width, height;
};
constexpr Shape kShapes[] = {{540, 960}, {1536, 2048}, {1280, 720}, {390, 844},  {1170, 2532},
                             {844, 390}, {1024, 768},  {961, 960},  {2560, 1080}};

// Every message the toast can show, the longest save problem among them.
const char* const kToasts[] = {ui::ShareController::kCopied, ui::ShareController::kNoClipboard,
                               ui::UIController::kNoBrowser, "30 stars needed",
                               "Progress can't be saved: attempt to write a readonly database"};

// A screen pixel's slack for where a glyph run's edge lands.
constexpr float kSlack = 1.0f;

struct Span {
  float left, right;
};

// Every text of the game scene, set with the game's own font at the window's pixel size,
// must lie inside its label's rectangle and inside the part of the box, card, pill or
// ribbon under it that is meant to hold it.
class LabelFitTest : public testsupport::TextSceneFixture {
 protected:
  // The game scene of an art at a window shape, on a first start (the lesson opens) of a
  // player with a full list of best games, or with none.
  void Load(app::GameInterface::Art art, const Shape& shape, bool played = true) {
    Clean(false);
    UseWindow(shape.width, shape.height);
    engine::AdSettings ads;
    ads.rewardedReady = true;
    ads.interstitialReady = true;
    engine::AdMediation::SetSettings(ads);
    persistence::BestGames games;
    for (int i = 0; played && i < 10; ++i) games.Add({9999999 - i, 99, "2026-12-31"});
    games.Save(*services::ServicesManager::DataSecure());
    LoadGame([art](engine::Scene& scene) { app::GameScene::BuildWithArt(scene, art); });
  }

  // The left and right screen edges of a rectangle of an object's own space.
  static Span ScreenSpan(const engine::Transform& t, const engine::RectTransform::Rect& r) {
    const engine::Camera& camera = *engine::Camera::main();
    const float a = camera.WorldToScreenPoint(t.TransformPoint({r.x, r.y, 0.0f})).x;
    const float b = camera.WorldToScreenPoint(t.TransformPoint({r.x + r.width, r.y, 0.0f})).x;
    return {std::min(a, b), std::max(a, b)};
  }

  static std::string PathOf(const engine::GameObject& object) {
    std::string path = object.name();
    for (const engine::GameObject* g = object.parent(); g; g = g->parent()) path = g->name() + "/" + path;
    return path;
  }

  // Checks every text on screen now; screen names what is open.
  void CheckTexts(const std::string& screen) {
    int checked = 0;
    for (const engine::TextLabel* label : ShownTexts()) {
      const engine::GameObject& object = *label->gameObject();
      const auto* rect = object.GetComponent<engine::RectTransform>();
      if (!rect) continue;
      const engine::Transform& t = *label->transform();
      const float pixelsPerLocal = PixelsPerLocal(t);
      const int size = engine::LabelLayout::PixelSize(*m_Graphics, *label, pixelsPerLocal, true);
      if (size == 0) {
        m_Problems.push_back(screen + ": \"" + label->plainText() + "\" (" + PathOf(object) + ") is too small to draw");
        continue;
      }
      ++checked;
      const float width = engine::LabelLayout::Widest(*m_Graphics, *label, size);
      const Span box = ScreenSpan(t, rect->rect());
      Span text{(box.left + box.right - width) / 2.0f, (box.left + box.right + width) / 2.0f};
      if (label->align() == engine::TextLabel::Align::Left) text = {box.left, box.left + width};
      if (label->align() == engine::TextLabel::Align::Right) text = {box.right - width, box.right};
      const auto report = [&](const std::string& what, const Span& room) {
        if (text.left >= room.left - kSlack && text.right <= room.right + kSlack) return;
        // A label that stays on screen across screens is told of once.
        if (!m_Told.insert(m_Where + PathOf(object) + label->plainText() + what).second) return;
        m_Problems.push_back(screen + ": \"" + label->plainText() + "\" (" + PathOf(object) + ") is " +
                             std::to_string(static_cast<int>(std::lround(width))) + " px wide at " +
                             std::to_string(size) + " px and runs past " + what + " (" +
                             std::to_string(static_cast<int>(std::lround(room.right - room.left))) + " px)");
      };
      report("its label", box);
      if (const engine::UIImage* image = BoxOf(object)) {
        const auto* imageRect = image->gameObject()->GetComponent<engine::RectTransform>();
        report("the inside of its " + image->sprite()->name + " " + image->gameObject()->name(),
               ScreenSpan(*image->transform(), image->ContentRect(image->DrawnRect(imageRect->rect()))));
      } else {
        report("the window", {0.0f, static_cast<float>(engine::Screen::width())});
      }
    }
    if (checked == 0) m_Problems.push_back(screen + ": no text was on screen");
  }

  // Plays long enough for whatever just opened to finish arriving.
  static void Settle() { engine::FrameLoop::StepFrames(60); }

  static void Raise(const framework::EventObject* event, std::any p0 = {}) {
    Hub().RaiseEvent(event, framework::EventParam(nullptr, std::move(p0)));
  }

  // Every screen of the scene, each with the longest texts its labels take.
  void CheckEveryScreen(const std::string& where) {
    m_Where = where;
    auto& lesson = *framework::Controllers::Get<ui::LessonController>();
    for (std::size_t card = 0; card < lesson.m_Steps.size(); ++card) {
      Settle();
      CheckTexts(where + " lesson card " + std::to_string(card + 1));
      lesson.Next();
    }

    ui::UIController& ui = *framework::Controllers::Get<ui::UIController>();
    board::Game& game = Components::GameData;
    game.star = 99999;
    game.bestNumber = 99;
    game.targetNumber = 1000;
    game.score = 9999999;
    ui.UpdateStar();
    ui.UpdateBestNumber();
    engine::FrameLoop::StepFrames(240);
    CheckTexts(where + " in play");

    auto& toast = *framework::Controllers::Get<ui::ToastController>();
    for (const char* message : kToasts) {
      toast.Show(message);
      Settle();
      CheckTexts(where + " toast \"" + message + "\"");
    }
    toast.Hide();

    Raise(Events().PLAY_BREAK_ONE);
    Settle();
    CheckTexts(where + " hammer armed");
    Raise(Events().PLAY_BREAK_ONE);

    Raise(Events().GAME_GET_TARGET, std::int32_t{999});
    Settle();
    CheckTexts(where + " new goal");
    ui.HideGetTarget();

    Raise(Events().UI_PAUSE);
    Settle();
    CheckTexts(where + " paused");
    ui.ShowConfirmRestart();
    Settle();
    CheckTexts(where + " restart question");
    ui.HideConfirmRestart();
    Raise(Events().UI_RESUME);
    engine::FrameLoop::StepFrames(2);

    Spawn().GameOver();
    Settle();
    CheckTexts(where + " more-stars offer");
    Raise(Events().UI_MORE_STAR_NO);
    Settle();
    game.score = game.bestScore = 9999999;
    ui::IArtTest& art = *ui.artTest();
    for (const bool newBest : {false, true}) {
      art.HideGameOver();
      game.isNewBest = newBest;
      game.bestScore = newBest ? game.score : game.score + 1;
      art.ShowGameOver();
      Settle();
      CheckTexts(where + (newBest ? " game over, a new best" : " game over"));
    }

    auto& leaderboard = *framework::Controllers::Get<ui::LeaderboardController>();
    leaderboard.Show();
    Settle();
    CheckTexts(where + " best games");
    leaderboard.Hide();

    // The placeholder ads over the game.
    engine::AdMediation::ShowRewardedVideo([](bool) {});
    Settle();
    CheckTexts(where + " rewarded video");
    engine::AdMediation::CloseRewardedVideo();
    engine::AdMediation::ShowInterstitial([] {});
    Settle();
    CheckTexts(where + " interstitial");
    engine::AdMediation::CloseInterstitial();
  }

  void CheckArt(app::GameInterface::Art art, const char* name) {
    for (const Shape& shape : kShapes) {
      const std::string where =
          std::string(name) + " art at " + std::to_string(shape.width) + "x" + std::to_string(shape.height) + ":";
      Load(art, shape);
      if (HasFatalFailure()) return;
      CheckEveryScreen(where);
      // A player with no games yet sees a line that says so instead of the list.
      Load(art, shape, false);
      if (HasFatalFailure()) return;
      framework::Controllers::Get<ui::LessonController>()->Skip();
      framework::Controllers::Get<ui::LeaderboardController>()->Show();
      Settle();
      CheckTexts(where + " no best games yet");
    }
    std::string all;
    for (const std::string& problem : m_Problems) all += "\n  " + problem;
    EXPECT_TRUE(m_Problems.empty()) << m_Problems.size() << " texts do not fit:" << all;
  }

  std::vector<std::string> m_Problems;
  std::set<std::string> m_Told;
  std::string m_Where;
};

TEST_F(LabelFitTest, EveryTextOfTheNewArtFitsItsBoxAtEveryWindowShape) {
  CheckArt(app::GameInterface::Art::New, "new");
}

TEST_F(LabelFitTest, EveryTextOfTheOldArtFitsItsBoxAtEveryWindowShape) {
  CheckArt(app::GameInterface::Art::Old, "old");
}

}  // namespace
