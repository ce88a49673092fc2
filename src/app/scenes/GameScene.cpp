#include "app/scenes/GameScene.h"

#include <memory>
#include <optional>

#include "app/art/TileArt.h"
#include "app/scenes/AccessInterface.h"
#include "app/scenes/GamePanels.h"
#include "app/scenes/SoundObjects.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Camera.h"
#include "engine/render/ClipRect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/BoxCollider2D.h"
#include "engine/ui/TextLabel.h"
#include "framework/Controllers.h"
#include "framework/DebugController.h"
#include "framework/EventController.h"
#include "framework/EventsList.h"
#include "framework/_EmptyController.h"
#include "gameplay/PlayController.h"
#include "gameplay/SkillController.h"
#include "gameplay/SpawnController.h"
#include "persistence/DataController.h"
#include "services/AdsManager.h"
#include "sound/SoundPathData.h"

namespace app {
namespace {

// A number's line height on a face one unit wide: two digits fill about two thirds of
// the face, three still fit.
constexpr float kNumberFontSize = 0.48f;
// The game-over view is shown on the end-of-game screen, above the interface.
constexpr int kGameOverViewSortOrder = 110;

struct Prepared {
  std::optional<board::BoardData> boardData;
  std::unique_ptr<sound::SoundPathData> soundPaths;
  std::unique_ptr<engine::GameObject> templateTile;
  std::unique_ptr<engine::GameObject> templateTileFill;
  std::unique_ptr<engine::GameObject> templateTileGameOver;
  board::BoardData::SpriteResolver sprites;
};

Prepared& Assets() {
  static Prepared prepared;
  return prepared;
}

// A tile: the face at the root, the star marker and the number as its children, found
// by their names "Star" and "Number" when a tile is spawned. Sort orders: the face, then
// the number, then the star over both.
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
  // On the middle of the face's top surface, above its darker lip.
  numberObject->transform()->SetLocalPosition({0.0f, art::TileArt::kLabelOffset, 0.0f});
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

template <class T>
T* AddController(const char* name, engine::Transform* hub) {
  return engine::GameObject::Create(name, hub)->AddComponent<T>();
}

}  // namespace

bool GameScene::Prepare(const std::string& boardDataPath, const board::BoardData::SpriteResolver& sprites,
                        std::string& error) {
  std::optional<board::BoardData> loaded = board::BoardData::Load(boardDataPath, sprites, error);
  if (!loaded) return false;
  std::unique_ptr<sound::SoundPathData> soundPaths =
      sound::SoundPathData::Load(sound::SoundPathData::PackagedPath(), error);
  if (!soundPaths) return false;
  Prepared& assets = Assets();
  assets.boardData = std::move(loaded);
  assets.soundPaths = std::move(soundPaths);
  board::BoardData& data = *assets.boardData;
  const engine::Sprite* star = sprites("star");
  assets.sprites = sprites;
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

void GameScene::Build(engine::Scene& scene) { BuildWithArt(scene, GameInterface::Art::New); }

void GameScene::BuildOldArt(engine::Scene& scene) { BuildWithArt(scene, GameInterface::Art::Old); }

void GameScene::BuildWithArt(engine::Scene&, GameInterface::Art art) {
  Prepared& assets = Assets();
  framework::EventsList* events = framework::EventsList::Packaged();
  if (!assets.boardData || !events) {
    engine::Debug::LogError("game scene: no board configuration or event list; the scene stays empty");
    return;
  }

  // The ad manager keeps the bottom banner up from here on, across scene loads; a later
  // load of this scene makes a second one, which gives way to the first.
  engine::GameObject::Create("AdsManager")->AddComponent<services::AdsManager>();

  // The camera first: the hub hands it to the camera helper when it wakes, and the
  // interface measures the world through it.
  engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();

  engine::GameObject* tilesRoot = engine::GameObject::Create("Tiles");
  GameInterface::Placement placement;
  placement.playAreaCenter = kPlayAreaCenter;
  placement.playAreaSize = kPlayAreaSize;
  placement.viewAreaCenter = kViewAreaGameOverCenter;
  placement.viewAreaSize = kViewAreaGameOverSize;
  const GameInterface::Parts ui = GameInterface::Build(tilesRoot, art, *events, assets.sprites, placement);
  const GamePanels::Parts panels = GamePanels::Build(ui, assets.sprites);
  const AccessInterface::Parts access = AccessInterface::Build(ui, tilesRoot->transform(), assets.sprites);
  // Falling and new tiles show only inside the board's frame, never over the bar above.
  if (const engine::GameObject* well = ui.playArea->gameObject()->FindChild("Well"))
    tilesRoot->AddComponent<engine::ClipRect>()->SetArea(well->GetComponent<engine::RectTransform>());

  engine::GameObject* hubObject = engine::GameObject::Create("EventController");
  hubObject->AddComponent<framework::EventController>(events);
  engine::Transform* hub = hubObject->transform();
  // The screen fit comes first: the first board is laid out from the fitted play area.
  GameInterface::AddFitController(*hubObject, ui, placement);
  persistence::DataController* data = AddController<persistence::DataController>("DataController", hub);
  data->SetBoardData(&*assets.boardData);
  // The sound controller looks its files up when it starts.
  framework::Controllers::Add<const sound::SoundPathData>(assets.soundPaths.get());
  gameplay::SpawnController::SceneRefs refs;
  refs.playArea = ui.playArea;
  refs.viewAreaGameOver = ui.viewAreaGameOver;
  refs.tilesRoot = tilesRoot->transform();
  refs.tilesGameOverRoot = ui.tilesGameOverRoot;
  engine::GameObject::Create("SpawnController", hub)->AddComponent<gameplay::SpawnController>(refs);
  AddController<gameplay::PlayController>("PlayController", hub);
  AddController<gameplay::SkillController>("SkillController", hub);
  GameInterface::AttachControllers(ui, *hubObject);
  GamePanels::AttachControllers(panels, *hubObject);
  AccessInterface::AttachControllers(access, *hubObject);
  SoundObjects::Build(hub);
  AddController<framework::DebugController>("DebugController", hub);
  AddController<framework::_EmptyController>("_EmptyController", hub);
}

}  // namespace app
