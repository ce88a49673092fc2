#include "app/scenes/GameScene.h"

#include <memory>
#include <optional>

#include "app/scenes/SoundObjects.h"
#include "engine/BoxCollider2D.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Color.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "engine/UIImage.h"
#include "framework/DebugController.h"
#include "framework/EventButton.h"
#include "framework/EventController.h"
#include "framework/EventsList.h"
#include "framework/_EmptyController.h"
#include "gameplay/PlayController.h"
#include "gameplay/SkillController.h"
#include "gameplay/SpawnController.h"
#include "persistence/DataController.h"
#include "sound/SoundPathData.h"
#include "ui/UIController.h"

namespace app {
namespace {

// A number's line height on a face one unit wide: two digits fill about two thirds of
// the face, three still fit.
constexpr float kNumberFontSize = 0.48f;
// The well behind the board reaches this far past the play area on every side.
constexpr float kBoardBackMargin = 0.14f;
// The backdrop is drawn under everything of the world, the interface over it.
constexpr int kBackdropSortOrder = -10;
constexpr int kInterfaceSortOrder = 100;
// The game-over view is shown on the end-of-game screen, above the interface.
constexpr int kGameOverViewSortOrder = kInterfaceSortOrder + 10;

struct Prepared {
  std::optional<board::BoardData> boardData;
  std::unique_ptr<sound::SoundPathData> soundPaths;
  std::unique_ptr<engine::GameObject> templateTile;
  std::unique_ptr<engine::GameObject> templateTileFill;
  std::unique_ptr<engine::GameObject> templateTileGameOver;
  const engine::Sprite* background = nullptr;
  const engine::Sprite* boardBack = nullptr;
};

Prepared& Assets() {
  static Prepared prepared;
  return prepared;
}

// A tile: the face at the root, the star marker as its first child, the number as its
// second. Sort orders: the face, then the number, then the star over both.
std::unique_ptr<engine::GameObject> MakeTileTemplate(const char* name, const engine::Sprite* star, int faceOrder,
                                                     int textOrder) {
  std::unique_ptr<engine::GameObject> tile = engine::GameObject::CreateDetached(name);
  tile->AddComponent<engine::SpriteRenderer>()->SetSortingOrder(faceOrder);
  engine::GameObject* starObject = engine::GameObject::Create("Star", tile->transform());
  auto* starRenderer = starObject->AddComponent<engine::SpriteRenderer>();
  starRenderer->SetSprite(star);
  starRenderer->SetSortingOrder(textOrder + 1);
  starObject->SetActive(false);
  engine::GameObject* numberObject = engine::GameObject::Create("Number", tile->transform());
  auto* label = numberObject->AddComponent<engine::TextLabel>();
  label->SetFontSize(kNumberFontSize);
  label->SetBold(true);
  label->SetSortingOrder(textOrder);
  return tile;
}

std::unique_ptr<engine::GameObject> MakeTileFillTemplate(int sortOrder) {
  std::unique_ptr<engine::GameObject> fill = engine::GameObject::CreateDetached("TileFill");
  fill->AddComponent<engine::SpriteRenderer>()->SetSortingOrder(sortOrder);
  return fill;
}

// Pixel offsets of the interface's reference resolution that put a rectangle anchored at
// the middle of the screen exactly over a square of the world.
void CoverWorldSquare(engine::RectTransform& rect, const engine::Vector2& center, float size) {
  const float unitsPerPixel = engine::Canvas::UnitsPerReferencePixel();
  const engine::Vector2 half{size * 0.5f, size * 0.5f};
  rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect.SetOffsets((center - half) / unitsPerPixel, (center + half) / unitsPerPixel);
}

engine::GameObject* CreateCanvas(const char* name, int sortOrder) {
  engine::GameObject* canvas = engine::GameObject::Create(name);
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::Canvas>()->SetSortingOrder(sortOrder);
  return canvas;
}

void BuildBackdrop() {
  const Prepared& assets = Assets();
  engine::GameObject* canvas = CreateCanvas("Backdrop", kBackdropSortOrder);
  engine::GameObject* background = engine::GameObject::Create("Background", canvas->transform());
  background->AddComponent<engine::RectTransform>();
  auto* backgroundImage = background->AddComponent<engine::UIImage>();
  backgroundImage->SetSprite(assets.background);
  backgroundImage->SetRaycastTarget(false);

  engine::GameObject* well = engine::GameObject::Create("BoardBack", canvas->transform());
  CoverWorldSquare(*well->AddComponent<engine::RectTransform>(), GameScene::kPlayAreaCenter,
                   GameScene::kPlayAreaSize + 2.0f * kBoardBackMargin);
  auto* wellImage = well->AddComponent<engine::UIImage>();
  wellImage->SetSprite(assets.boardBack);
  wellImage->SetType(engine::UIImage::Type::Sliced);
  wellImage->SetRaycastTarget(false);
  if (!assets.boardBack) wellImage->SetColor(engine::Color::FromRgb(0x14173A));
}

engine::BoxCollider2D* CreateArea(const char* name, const engine::Vector2& center, float size) {
  engine::GameObject* area = engine::GameObject::Create(name);
  area->transform()->SetPosition({center.x, center.y, 0.0f});
  auto* box = area->AddComponent<engine::BoxCollider2D>();
  box->SetSize({size, size});
  return box;
}

void BuildPlayButton(const framework::EventsList& events) {
  engine::GameObject* canvas = CreateCanvas("Canvas", kInterfaceSortOrder);
  engine::GameObject* button = engine::GameObject::Create("PlayButton", canvas->transform());
  CoverWorldSquare(*button->AddComponent<engine::RectTransform>(), GameScene::kPlayAreaCenter,
                   GameScene::kPlayAreaSize);
  // Invisible: the board under it is what the player sees and taps.
  button->AddComponent<engine::UIImage>()->SetColor(engine::Color::Clear());
  button->AddComponent<engine::Button>();
  button->AddComponent<framework::EventButton>(events.PLAY_CLICK);
}

template <class T>
T* AddController(const char* name, engine::Transform* hub) {
  return engine::GameObject::Create(name, hub)->AddComponent<T>();
}

}  // namespace

bool GameScene::Prepare(const std::string& boardDataPath, const board::BoardData::SpriteResolver& sprites,
                        std::string& error) {
  std::optional<board::BoardData> loaded = board::BoardData::Load(boardDataPath, sprites, error);
  if (!loaded) return false;
  std::unique_ptr<sound::SoundPathData> soundPaths = sound::SoundPathData::Load(sound::SoundPathData::PackagedPath(), error);
  if (!soundPaths) return false;
  Prepared& assets = Assets();
  assets.boardData = std::move(loaded);
  assets.soundPaths = std::move(soundPaths);
  board::BoardData& data = *assets.boardData;
  const engine::Sprite* star = sprites("star");
  assets.background = sprites("background");
  assets.boardBack = sprites("board_back");
  assets.templateTile = MakeTileTemplate("Tile", star, data.sortOrderTile, data.sortOrderTileText);
  assets.templateTileFill = MakeTileFillTemplate(data.sortOrderFillUpDown);
  assets.templateTileGameOver =
      MakeTileTemplate("TileGameOver", star, kGameOverViewSortOrder, kGameOverViewSortOrder + 1);
  data.templateTile = assets.templateTile.get();
  data.templateTileFill = assets.templateTileFill.get();
  data.templateTileGameOver = assets.templateTileGameOver.get();
  return true;
}

const board::BoardData* GameScene::boardData() {
  const Prepared& assets = Assets();
  return assets.boardData ? &*assets.boardData : nullptr;
}

void GameScene::Build(engine::Scene&) {
  Prepared& assets = Assets();
  framework::EventsList* events = framework::EventsList::Packaged();
  if (!assets.boardData || !events) {
    engine::Debug::LogError("game scene: no board configuration or event list; the scene stays empty");
    return;
  }

  // The camera first: the hub hands it to the camera helper when it wakes.
  engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
  BuildBackdrop();

  engine::BoxCollider2D* playArea = CreateArea("PlayArea", kPlayAreaCenter, kPlayAreaSize);
  engine::BoxCollider2D* viewAreaGameOver =
      CreateArea("ViewAreaGameOver", kViewAreaGameOverCenter, kViewAreaGameOverSize);
  engine::GameObject* tilesRoot = engine::GameObject::Create("Tiles");
  engine::GameObject* tilesGameOverRoot = engine::GameObject::Create("TilesGameOver");
  BuildPlayButton(*events);

  engine::GameObject* hubObject = engine::GameObject::Create("EventController");
  hubObject->AddComponent<framework::EventController>(events);
  engine::Transform* hub = hubObject->transform();
  persistence::DataController* data = AddController<persistence::DataController>("DataController", hub);
  data->SetBoardData(&*assets.boardData);
  data->SetSoundPathData(assets.soundPaths.get());
  gameplay::SpawnController::SceneRefs refs;
  refs.playArea = playArea;
  refs.viewAreaGameOver = viewAreaGameOver;
  refs.tilesRoot = tilesRoot->transform();
  refs.tilesGameOverRoot = tilesGameOverRoot->transform();
  engine::GameObject::Create("SpawnController", hub)->AddComponent<gameplay::SpawnController>(refs);
  AddController<gameplay::PlayController>("PlayController", hub);
  AddController<gameplay::SkillController>("SkillController", hub);
  AddController<ui::UIController>("UIController", hub);
  SoundObjects::Build(hub);
  AddController<framework::DebugController>("DebugController", hub);
  AddController<framework::_EmptyController>("_EmptyController", hub);
}

}  // namespace app
