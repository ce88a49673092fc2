#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/Board.h"
#include "board/Empty.h"
#include "board/Game.h"
#include "board/PlayRecord.h"
#include "board/PlayerSettings.h"
#include "board/TempData.h"
#include "board/Tile.h"
#include "board/TileFill.h"
#include "framework/ComponentMap.h"
#include "framework/IComponentMap.h"

namespace framework {

// The one store of game state for the whole run: the single board, progress and scratch
// records, and a map per record kind that exists many times, keyed by the instance
// identity of the scene object that shows each record. Set up in the order below (the
// list of maps first, then the maps, then the single records); no field is ever given
// another object, so code may keep references to them.
class Components {
 public:
  // Every map made by NewMap, in the order made; it owns them.
  static std::vector<std::unique_ptr<IComponentMap>> s_ListMap;
  static ComponentMap<board::Empty>& TestMapEmpty;
  static ComponentMap<board::Tile>& MapTile;
  static ComponentMap<board::TileFill>& MapTileFill;
  static board::Empty TestStaticEmpty;
  static board::Board GameBoard;
  static board::Game GameData;
  static board::TempData Temp;
  static board::PlayRecord Record;
  // The settings card's choices, which the rules, the animations and the interface follow.
  static board::PlayerSettings Settings;

  // A new empty map, appended to s_ListMap. The name heads the map's error lines.
  template <class T>
  static ComponentMap<T>& NewMap(std::string name) {
    auto map = std::make_unique<ComponentMap<T>>(std::move(name));
    ComponentMap<T>& made = *map;
    s_ListMap.push_back(std::move(map));
    return made;
  }

  // Removes objID from every map, in list order: retiring a scene object needs only its
  // identity. Nothing happens for an identity no map holds.
  static void Remove(std::int32_t objID);
  // Takes every record out of every map, back into their pools: a fresh store for the
  // next test or benchmark run. The single records are left as they are.
  static void RemoveAll();
};

}  // namespace framework
