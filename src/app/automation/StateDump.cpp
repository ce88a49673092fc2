/*
 * Gathers the game's state into one JSON object from the global components, the active scene and
 * the record system. Other code registers named functions with AddSection; Build calls them after
 * the fixed members are filled, so their values are as fresh as the rest. Line turns the result
 * into text.
 */
#include "app/automation/StateDump.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "board/Board.h"
#include "board/Game.h"
#include "board/Tile.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "framework/Components.h"
#include "framework/Systems.h"
#include "persistence/GameJson.h"

namespace app {
namespace {

using framework::Components;

// A vector rather than a map keeps the order of adding; names are searched one by one.
std::vector<std::pair<std::string, StateDump::Section>>& Sections() {
  static std::vector<std::pair<std::string, StateDump::Section>> sections;
  return sections;
}

engine::Json BoardNumbers(const board::Board& board) {
  engine::Json rows = engine::Json::array();
  for (std::int32_t row = 0; row < board.tiles.rows(); ++row) {
    engine::Json cells = engine::Json::array();
    for (std::int32_t col = 0; col < board.tiles.cols(); ++col) {
      const board::Tile* tile = board.tiles(row, col);
      // The grid holds pointers, and a null one is an empty cell: a row with a 3, a gap and a 5
      // gives [3,null,5].
      cells.push_back(tile ? engine::Json(tile->number) : engine::Json(nullptr));
    }
    rows.push_back(std::move(cells));
  }
  return rows;
}

}  // namespace

void StateDump::AddSection(const std::string& name, Section section) {
  for (auto& [existing, function] : Sections()) {
    if (existing == name) {
      // Replacing in place keeps the section's position and stops the old function from being
      // called again.
      function = std::move(section);
      return;
    }
  }
  Sections().emplace_back(name, std::move(section));
}

engine::Json StateDump::Build() {
  const board::Board& board = Components::GameBoard;
  engine::Json dump = engine::Json::object();
  dump["scene"] = engine::SceneManager::ActiveScene().name();
  // Written as the enum's number, so reordering the states changes what a reader of the dump sees.
  dump["state"] = static_cast<std::int32_t>(Components::GameData.state);
  dump["board"] = BoardNumbers(board);
  // The progress record as the save writes it.
  dump["game"] = Components::GameData;
  dump["maxNumber"] = board.maxNumber;
  dump["starAdd"] = Components::Temp.starAdd;
  dump["connectors"] = Components::MapTileFill.Count();
  dump["undoCount"] = board.undoCount;
  // The record of the game in play so far; null for a game without one.
  const std::optional<std::string> record = framework::Systems::Record().Text();
  dump["record"] = record ? engine::Json(*record) : engine::Json(nullptr);
  // Assignment is by name, so a section named like a fixed member, such as "board", would take
  // over its value.
  for (const auto& [name, section] : Sections()) dump[name] = section();
  return dump;
}

std::string StateDump::Line() { return engine::JsonToText(Build()); }

}  // namespace app
