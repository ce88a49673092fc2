// numrise_screenshots OUTDIR new|old WIDTHxHEIGHT [LANGUAGE]: plays the real game scene headless at
// one window size and writes a picture of each screen a player meets: the three cards of
// the first-run lesson, in play (score, goal and best number), a toast, the break-one
// skill armed, the new-goal notice, the pause panel, the restart question, the settings
// card (also with larger text), the board in the colour-blind palette, the more-stars
// offer, the game-over screen of a new best and of a game that is not one, and the list
// of best games over it; and the window's icon. The
// board is a real board of the seeded game; the screens are opened through the same
// events the game raises, so what the pictures show is what a player sees.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "app/art/SpriteAtlas.h"
#include "app/art/WindowIcon.h"
#include "app/scenes/GameInterface.h"
#include "app/scenes/GameScene.h"
#include "board/BoardData.h"
#include "engine/ads/AdMediation.h"
#include "engine/ads/AdSettings.h"
#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/headless/HeadlessPlatform.h"
#include "engine/io/DataFolder.h"
#include "engine/lang/LanguageChoice.h"
#include "engine/lang/Translation.h"
#include "engine/loop/FrameLoop.h"
#include "engine/render/Graphics.h"
#include "engine/render/ImageEncoder.h"
#include "framework/Components.h"
#include "framework/Controllers.h"
#include "framework/DailyMode.h"
#include "framework/EventController.h"
#include "framework/EventParam.h"
#include "framework/EventsList.h"
#include "framework/Systems.h"
#include "gameplay/SpawnController.h"
#include "persistence/BestGames.h"
#include "persistence/PlayerStats.h"
#include "services/ServicesManager.h"
#include "ui/DailyResultController.h"
#include "ui/IArtTest.h"
#include "ui/LeaderboardController.h"
#include "ui/LessonController.h"
#include "ui/SettingsController.h"
#include "ui/StatsController.h"
#include "ui/ToastController.h"
#include "ui/UIController.h"

namespace {

struct Shot {
  std::string outDir;
  std::string prefix;
};

bool Save(const Shot& shot, const std::string& state) {
  engine::Graphics* graphics = engine::Graphics::Current();
  const std::string file = shot.outDir + "/" + shot.prefix + "-" + state + ".png";
  std::string error;
  if (!graphics || !engine::ImageEncoder::SavePng(engine::FrameLoop::Capture(*graphics), file, error)) {
    std::fprintf(stderr, "numrise_screenshots: cannot write %s: %s\n", file.c_str(),
                 graphics ? error.c_str() : "no picture can be drawn");
    return false;
  }
  std::printf("%s\n", file.c_str());
  return true;
}

void Raise(const framework::EventObject* event, std::any p0 = {}) {
  if (auto* hub = framework::Controllers::Get<framework::EventController>())
    hub->RaiseEvent(event, framework::EventParam(nullptr, std::move(p0)));
}

std::optional<std::pair<int, int>> ParseSize(const std::string& text) {
  int width = 0;
  int height = 0;
  char x = 0;
  if (std::sscanf(text.c_str(), "%d%c%d", &width, &x, &height) != 3 || x != 'x' || width < 1 || height < 1)
    return std::nullopt;
  return std::pair{width, height};
}

int Run(const std::string& outDir, app::GameInterface::Art art, int width, int height) {
  const std::filesystem::path data = std::filesystem::temp_directory_path() / "numrise-screenshots";
  std::filesystem::remove_all(data);
  engine::DataFolder::SetOverride(data);
  engine::Application::SetOpenLinks(false);
  framework::Systems::Record().SetNextSeed(11);
  // Rewarded videos are ready, so the end of a game brings the more-stars offer.
  engine::AdMediation::SetSettings(engine::AdSettings{});

  engine::HeadlessPlatform platform;
  engine::Platform::Options window;
  window.width = width;
  window.height = height;
  if (!platform.Init(window) || !engine::Graphics::Current()) {
    std::fprintf(stderr, "numrise_screenshots: no headless pictures: %s\n", platform.error().c_str());
    return 1;
  }
  app::art::SpriteAtlas::Build();
  services::ServicesManager::ConnectHooks();
  std::string error;
  if (!app::GameScene::Prepare(board::BoardData::PackagedPath(), app::art::SpriteAtlas::Get, error)) {
    std::fprintf(stderr, "numrise_screenshots: %s\n", error.c_str());
    return 1;
  }
  // A player with a few games behind them, so that the list of best games has lines.
  persistence::BestGames played;
  for (const persistence::BestGame& game :
       {persistence::BestGame{2318, 11, "2026-12-21"}, persistence::BestGame{1460, 10, "2026-12-18"},
        persistence::BestGame{972, 9, "2026-12-22"}, persistence::BestGame{604, 8, "2026-12-12"},
        persistence::BestGame{388, 8, "2026-12-23"}, persistence::BestGame{145, 6, "2026-12-09"}})
    played.Add(game);
  // And stats of thirty-odd games, four daily boards in a row among them.
  persistence::PlayerStats stats;
  for (std::int32_t i = 0; i < 34; ++i) stats.AddGame(300 + (i * 7919) % 2100, 6 + (i * 5) % 6);
  for (const char* day : {"2026-12-01", "2026-12-02", "2026-12-03", "2026-12-10", "2026-12-11"}) stats.CountDaily(day);
  if (persistence::IDataService* secure = services::ServicesManager::DataSecure()) {
    played.Save(*secure);
    stats.Save(*secure);
  }
  engine::SceneManager::Register("game", [art](engine::Scene& scene) { app::GameScene::BuildWithArt(scene, art); });
  if (!engine::SceneManager::LoadSceneNow(0)) return 1;

  const std::string language =
      engine::Translation::Language() == "en" ? std::string() : engine::Translation::Language() + "-";
  const Shot shot{outDir, language + std::string(art == app::GameInterface::Art::New ? "new" : "old") + "-" +
                              std::to_string(width) + "x" + std::to_string(height)};
  const framework::EventsList& events = *framework::Controllers::Get<framework::EventsList>();
  auto* ui = framework::Controllers::Get<ui::UIController>();
  auto* spawn = framework::Controllers::Get<gameplay::SpawnController>();
  if (!ui || !spawn) {
    std::fprintf(stderr, "numrise_screenshots: the game scene has no interface or board\n");
    return 1;
  }
  board::Game& game = framework::Components::GameData;
  game.star = 42;
  game.bestNumber = 9;
  // After the first frames, which start the game.
  engine::FrameLoop::StepFrames(2);
  game.score = 1234;
  game.bestScore = 5678;
  ui->UpdateStar();
  ui->UpdateBestNumber();
  engine::FrameLoop::StepFrames(60);
  // A fresh folder is a first start: the lesson is open, and going through its cards puts
  // it away for the shots that follow.
  bool ok = true;
  if (auto* lesson = framework::Controllers::Get<ui::LessonController>()) {
    for (std::size_t step = 1; step <= lesson->m_Steps.size(); ++step) {
      ok = Save(shot, "lesson" + std::to_string(step)) && ok;
      lesson->Next();
      engine::FrameLoop::StepFrames(30);
    }
  }
  ok = Save(shot, "ingame") && ok;

  // The hammer without its stars: "30 stars needed".
  ui->OnBreakLocked();
  engine::FrameLoop::StepFrames(20);
  ok = Save(shot, "toast") && ok;
  engine::FrameLoop::StepFrames(120);

  Raise(events.PLAY_BREAK_ONE);
  engine::FrameLoop::StepFrames(20);
  ok = Save(shot, "break") && ok;
  Raise(events.PLAY_BREAK_ONE);
  engine::FrameLoop::StepFrames(2);

  Raise(events.GAME_GET_TARGET, std::int32_t{framework::Components::GameBoard.maxNumber});
  engine::FrameLoop::StepFrames(14);
  ok = Save(shot, "target") && ok;
  ui->HideGetTarget();

  Raise(events.UI_PAUSE);
  engine::FrameLoop::StepFrames(30);
  ok = Save(shot, "pause") && ok;
  ui->ShowConfirmRestart();
  engine::FrameLoop::StepFrames(30);
  ok = Save(shot, "confirm") && ok;
  ui->HideConfirmRestart();

  // The settings card, then the board in the colour-blind palette, and the card again
  // with larger text; the standard settings are back for the shots that follow.
  if (auto* settings = framework::Controllers::Get<ui::SettingsController>()) {
    settings->Show();
    engine::FrameLoop::StepFrames(30);
    ok = Save(shot, "settings") && ok;
    board::PlayerSettings chosen = framework::Components::Settings;
    chosen.largeText = true;
    settings->Change(chosen);
    engine::FrameLoop::StepFrames(2);
    ok = Save(shot, "settings-large") && ok;
    chosen.largeText = false;
    chosen.palette = board::Palette::ColorBlind;
    settings->Change(chosen);
    settings->Hide();
    Raise(events.UI_RESUME);
    engine::FrameLoop::StepFrames(30);
    ok = Save(shot, "colorblind") && ok;
    settings->Change(board::PlayerSettings{});
    Raise(events.UI_PAUSE);
    engine::FrameLoop::StepFrames(2);
  }
  Raise(events.UI_RESUME);
  engine::FrameLoop::StepFrames(2);

  spawn->GameOver();
  engine::FrameLoop::StepFrames(40);
  ok = Save(shot, "morestars") && ok;

  Raise(events.UI_MORE_STAR_NO);
  engine::FrameLoop::StepFrames(40);
  ok = Save(shot, "gameover") && ok;

  // The same screen for a game that set the best number and the best score.
  if (auto* artTest = ui->artTest()) {
    artTest->HideGameOver();
    game.isNewBest = true;
    game.score = game.bestScore = 6012;
    artTest->ShowGameOver();
    engine::FrameLoop::StepFrames(40);
    ok = Save(shot, "gameover-best") && ok;
  }

  if (auto* leaderboard = framework::Controllers::Get<ui::LeaderboardController>()) {
    leaderboard->Show();
    engine::FrameLoop::StepFrames(30);
    ok = Save(shot, "leaderboard") && ok;
    leaderboard->Hide();
  }

  if (auto* statsCard = framework::Controllers::Get<ui::StatsController>()) {
    statsCard->Show();
    engine::FrameLoop::StepFrames(30);
    ok = Save(shot, "stats") && ok;
    statsCard->Hide();
  }

  // The result card of a daily game, over the end screen of the same board.
  if (auto* result = framework::Controllers::Get<ui::DailyResultController>()) {
    framework::DailyMode::Play(board::CalendarDay{2026, 12, 24});
    result->Show(true, 5);
    engine::FrameLoop::StepFrames(30);
    ok = Save(shot, "daily-result") && ok;
    result->Hide();
    framework::DailyMode::Stop();
  }

  // The window's icon, once, beside the pictures of the screens.
  if (art == app::GameInterface::Art::New && width == 540 && height == 960) {
    const std::string file = outDir + "/window-icon.png";
    if (!engine::ImageEncoder::SavePng(app::art::WindowIcon::Build(), file, error)) {
      std::fprintf(stderr, "numrise_screenshots: cannot write %s: %s\n", file.c_str(), error.c_str());
      ok = false;
    }
  }

  engine::FrameLoop::ResetAll();
  std::filesystem::remove_all(data);
  return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const bool counted = argc == 4 || argc == 5;
  const auto size = counted ? ParseSize(argv[3]) : std::nullopt;
  const std::string art = counted ? argv[2] : "";
  const std::string language = argc == 5 ? argv[4] : "en";
  if (!size || (art != "new" && art != "old") || !engine::LanguageChoice::Match(language)) {
    std::fprintf(stderr, "usage: numrise_screenshots OUTDIR new|old WIDTHxHEIGHT [LANGUAGE]\n");
    return 2;
  }
  std::filesystem::create_directories(argv[1]);
  // Pictures in another language than English are named after it: ja-new-540x960-pause.png.
  if (language != "en" &&
      !engine::Translation::Load(*engine::LanguageChoice::Match(language), engine::Translation::PackagedFolder()))
    return 1;
  return Run(argv[1], art == "new" ? app::GameInterface::Art::New : app::GameInterface::Art::Old, size->first,
             size->second);
}
