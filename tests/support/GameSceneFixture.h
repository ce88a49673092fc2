#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/scenes/GameScene.h"
#include "board/Board.h"
#include "board/BoardData.h"
#include "board/Tile.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/io/PreferenceStore.h"
#include "engine/loop/FrameLoop.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Input.h"
#include "framework/BoardTileSystem.h"
#include "framework/Components.h"
#include "framework/Controllers.h"
#include "framework/EventController.h"
#include "framework/EventsList.h"
#include "framework/RunState.h"
#include "framework/Systems.h"
#include "gameplay/PlayController.h"
#include "gameplay/SpawnController.h"
#include "persistence/GridJson.h"
#include "persistence/IDataService.h"
#include "services/ServicesManager.h"
#include "ui/LessonController.h"

namespace testsupport {

using framework::Components;

// Numbers of a board as it looks on screen: the first line is the top row.
using Picture = std::vector<std::vector<std::int32_t>>;

// The real game scene, loaded headless with the packaged board configuration: taps go
// through the input path (a press and a release in window pixels, then a frame), so the
// play button, the hub and the controllers see what a player's tap makes them see.
// Sprites are plain 1 x 1 unit pictures without a texture: nothing is drawn. Every test
// starts from a clean engine and store with the random generator seeded.
class GameSceneFixture : public ::testing::Test {
 protected:
  static constexpr int kFrameLimit = 1200;

  // Whether the store says the lesson was seen before the scene loads.
  bool m_LessonSeen = true;

  void SetUp() override {
    m_LogWasOn = engine::Debug::IsEnabled();
    Clean(m_LessonSeen);
    engine::Screen::SetSize(540, 960);
    framework::Systems::Record().SetNextSeed(7);
    // As the program does before its first scene: the hub starts the services, the saves
    // go to the encrypted store.
    services::ServicesManager::ConnectHooks();
    std::string error;
    ASSERT_TRUE(app::GameScene::Prepare(board::BoardData::PackagedPath(), Sprites, error)) << error;
    engine::SceneManager::Register("game", app::GameScene::Build);
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(0));
    ASSERT_TRUE(StepUntilAtRest()) << "the first board never came to rest";
  }

  // The scene's debug controller switches the log off outside test mode.
  void TearDown() override {
    Clean();
    engine::Debug::SetEnabled(m_LogWasOn);
  }

  // By default the store is that of a player who has been through the first-run lesson,
  // so that no lesson covers the board.
  static void Clean(bool lessonSeen = true) {
    framework::RunState::Reset();
    // The services manager comes back over an empty store in the test program's data
    // folder: the store is the player's, so the reset leaves it to us.
    engine::PreferenceStore::CloseDefault();
    engine::PreferenceStore::Default().DeleteAll();
    if (lessonSeen) engine::PreferenceStore::Default().SetInt(ui::LessonController::LESSON_DONE, 1);
    engine::PreferenceStore::Default().Flush();
    // Reopening the store may have logged.
    engine::Debug::ClearHistory();
  }

  static const engine::Sprite* Sprites(std::string_view name) {
    static std::map<std::string, engine::Sprite, std::less<>> sprites;
    const auto found = sprites.find(name);
    if (found != sprites.end()) return &found->second;
    engine::Sprite sprite;
    sprite.name = std::string(name);
    sprite.pixelWidth = 192;
    sprite.pixelHeight = 192;
    sprite.pixelsPerUnit = 192.0f;
    return &sprites.emplace(sprite.name, sprite).first->second;
  }

  static gameplay::SpawnController& Spawn() { return *framework::Controllers::Get<gameplay::SpawnController>(); }
  static gameplay::PlayController& Play() { return *framework::Controllers::Get<gameplay::PlayController>(); }
  static framework::EventController& Hub() { return *framework::Controllers::Get<framework::EventController>(); }
  static const framework::EventsList& Events() { return *framework::Controllers::Get<framework::EventsList>(); }
  static const board::BoardData& Data() { return *app::GameScene::boardData(); }
  static framework::BoardTileSystem& Rules() { return framework::Systems::BoardTile(); }
  static board::Board& GameBoard() { return Components::GameBoard; }
  static board::Tile& At(std::int32_t row, std::int32_t col) { return *Components::GameBoard.tiles(row, col); }

  // The packaged board configuration with another board size, written into folder;
  // answers its path.
  static std::string BoardDataOfSize(std::int32_t size, const std::filesystem::path& folder) {
    std::ifstream in(board::BoardData::PackagedPath());
    std::stringstream text;
    text << in.rdbuf();
    std::string json = text.str();
    const std::string packagedSize = "\"size\": 5";
    const std::size_t at = json.find(packagedSize);
    EXPECT_NE(at, std::string::npos) << "the packaged board is no longer 5 x 5";
    if (at != std::string::npos) json.replace(at, packagedSize.size(), "\"size\": " + std::to_string(size));
    const std::filesystem::path path = folder / "board_data.json";
    std::ofstream(path) << json;
    return path.string();
  }

  // The app starts again on the same store with this board configuration, and with a
  // saved board to restore when one is given. The scene is loaded; no frame has run.
  static void Relaunch(const std::string& boardDataPath,
                       const std::optional<board::Grid<std::int32_t>>& saved = std::nullopt) {
    // Everything of the run goes; the store stays, as it would across a restart.
    framework::RunState::Reset();
    if (saved) services::ServicesManager::DataSecure()->SetObject("SaveGame", *saved);
    std::string error;
    ASSERT_TRUE(app::GameScene::Prepare(boardDataPath, Sprites, error)) << error;
    engine::SceneManager::Register("game", app::GameScene::Build);
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(0));
  }

  static bool StepUntil(const std::function<bool()>& done, int limit = kFrameLimit, float dt = 1.0f / 60.0f) {
    for (int frame = 0; frame < limit; ++frame) {
      if (done()) return true;
      engine::FrameLoop::Step(dt);
    }
    return done();
  }
  static bool StepUntilAtRest(int limit = kFrameLimit) {
    return StepUntil([] { return Spawn().IsBoardAtRest(); }, limit);
  }

  // Gives the board at rest these numbers, with its highest number, colours, neighbour
  // links and connectors brought up to date, as if it had been laid out so.
  static void SetBoard(const Picture& picture) {
    board::Board& gameBoard = Components::GameBoard;
    const auto size = static_cast<std::int32_t>(picture.size());
    ASSERT_EQ(size, gameBoard.size);
    Rules().RemoveAllTileFill();
    for (std::int32_t row = 0; row < size; ++row)
      for (std::int32_t col = 0; col < size; ++col)
        Rules().SetTileNumber(At(row, col),
                              picture[static_cast<std::size_t>(size - 1 - row)][static_cast<std::size_t>(col)]);
    Rules().UpdateMaxNumber();
    Rules().UpdateAllColorNumber();
    Rules().SetNeighbourTile(gameBoard);
    Spawn().ShowTileFill();
  }

  static Picture CurrentBoard() {
    const board::Board& gameBoard = Components::GameBoard;
    Picture picture(static_cast<std::size_t>(gameBoard.size));
    for (std::int32_t row = 0; row < gameBoard.size; ++row)
      for (std::int32_t col = 0; col < gameBoard.size; ++col)
        picture[static_cast<std::size_t>(gameBoard.size - 1 - row)].push_back(gameBoard.tiles(row, col)->number);
    return picture;
  }

  // The window pixel (origin top left) of a world point.
  static engine::Vector2 WindowPoint(const engine::Vector3& world) {
    const engine::Vector3 screen = engine::Camera::main()->WorldToScreenPoint(world);
    return {screen.x, static_cast<float>(engine::Screen::height()) - screen.y};
  }

  // A press and a release at a world point, then one frame of dt seconds.
  static void TapWorld(const engine::Vector3& world, float dt = 1.0f / 60.0f) {
    const engine::Vector2 window = WindowPoint(world);
    engine::Input::OnPointer(window.x, window.y, true, false);
    engine::Input::OnPointer(window.x, window.y, false, false);
    engine::FrameLoop::Step(dt);
  }
  static void TapCell(std::int32_t row, std::int32_t col, float dt = 1.0f / 60.0f) {
    TapWorld(Components::GameBoard.gridPos(row, col), dt);
  }

 private:
  bool m_LogWasOn = true;
};

}  // namespace testsupport
