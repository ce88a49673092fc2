#include "framework/Components.h"

namespace framework {

// Defined in one place and in this order, so that the list exists before the maps that
// append themselves to it.
std::vector<std::unique_ptr<IComponentMap>> Components::s_ListMap;
ComponentMap<board::Empty>& Components::TestMapEmpty = Components::NewMap<board::Empty>("TestMapEmpty");
ComponentMap<board::Tile>& Components::MapTile = Components::NewMap<board::Tile>("MapTile");
ComponentMap<board::TileFill>& Components::MapTileFill = Components::NewMap<board::TileFill>("MapTileFill");
board::Empty Components::TestStaticEmpty;
board::Board Components::GameBoard;
board::Game Components::GameData;
board::TempData Components::Temp;
board::PlayRecord Components::Record;
board::PlayerSettings Components::Settings;

void Components::Remove(std::int32_t objID) {
  for (const auto& map : s_ListMap) map->Remove(objID);
}

void Components::RemoveAll() {
  for (const auto& map : s_ListMap) {
    // A copy: removing refills the map's cached identity array in place.
    const std::vector<std::int32_t> ids = map->GetArrayObjID();
    for (const std::int32_t id : ids) map->Remove(id);
  }
}

}  // namespace framework
