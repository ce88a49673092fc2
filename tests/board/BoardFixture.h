#pragma once
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "board/Board.h"
#include "board/BoardData.h"
#include "board/Tile.h"
#include "board/TileFill.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/loop/FrameLoop.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/TextLabel.h"
#include "framework/BoardTileSystem.h"
#include "framework/Components.h"
#include "framework/Controllers.h"
#include "framework/RunState.h"
#include "framework/Systems.h"
#include "framework/TemplateHelper.h"

namespace boardtest {

using framework::Components;

// Numbers of a board as it looks on screen: the first line is the top row.
using Picture = std::vector<std::vector<std::int32_t>>;

// A board laid out in the real store from real pooled scene objects, the way the spawn
// controller lays one out: a tile is a face with the star marker as first child and the
// number label as second child; a connector is a sprite. Every test starts and ends with
// an empty store and a clean engine.
class BoardFixture : public ::testing::Test {
 protected:
  static constexpr int kLooks = 12;

  void SetUp() override {
    framework::RunState::Reset();

    for (int i = 0; i < kLooks; ++i) {
      m_Faces[i].name = "tile_" + std::to_string(i + 1);
      m_FillsV[i].name = "fill_v_" + std::to_string(i + 1);
      m_FillsH[i].name = "fill_h_" + std::to_string(i + 1);
      m_Data.colorNumbers.push_back(&m_Faces[i]);
      m_Data.colorFills.push_back(&m_FillsV[i]);
      m_Data.colorFillsV.push_back(&m_FillsH[i]);
      m_Data.colorNumbersInside.push_back(engine::Color(static_cast<float>(i) / kLooks, 0.0f, 0.0f, 1.0f));
    }
    m_Data.size = 5;
    m_Data.undoMax = 3;
    m_Data.sortOrderTile = 2;
    m_Data.sortOrderTileText = 3;
    System().SetBoardData(m_Data);

    m_TileTemplate = engine::GameObject::CreateDetached("tile");
    m_TileTemplate->AddComponent<engine::SpriteRenderer>();
    engine::GameObject::Create("star", m_TileTemplate->transform());
    engine::GameObject::Create("label", m_TileTemplate->transform())->AddComponent<engine::TextLabel>();
    m_FillTemplate = engine::GameObject::CreateDetached("fill");
    m_FillTemplate->AddComponent<engine::SpriteRenderer>();
    framework::TemplateHelper::SetUpTemplate(m_TileTemplate.get());
    framework::TemplateHelper::SetUpTemplate(m_FillTemplate.get());
  }

  void TearDown() override { framework::RunState::Reset(); }

  static framework::BoardTileSystem& System() { return framework::Systems::BoardTile(); }

  static void EmptyStore() { Components::RemoveAll(); }

  // A tile at [row, col] of the board, in the store under its scene object's identity.
  board::Tile& MakeTile(std::int32_t row, std::int32_t col, std::int32_t number) {
    engine::GameObject* object = framework::TemplateHelper::Clone(m_TileTemplate.get());
    board::Tile& tile = *Components::MapTile.AddNew(object->GetInstanceID());
    tile = board::Tile{};
    tile.number = number;
    tile.row = row;
    tile.col = col;
    tile.transform = object->transform();
    tile.renderer = object->GetComponent<engine::SpriteRenderer>();
    tile.star = object->transform()->GetChild(0)->gameObject();
    tile.textMesh = object->transform()->GetChild(1)->gameObject()->GetComponent<engine::TextLabel>();
    tile.textMeshRender = tile.textMesh;
    Components::GameBoard.tiles(row, col) = &tile;
    return tile;
  }

  // Lays out a square board from its picture and links the neighbours.
  void LayOut(const Picture& picture) {
    const auto size = static_cast<std::int32_t>(picture.size());
    board::Board& gameBoard = Components::GameBoard;
    gameBoard.size = size;
    gameBoard.tiles.Resize(size, size);
    for (std::int32_t row = 0; row < size; ++row)
      for (std::int32_t col = 0; col < size; ++col)
        MakeTile(row, col, picture[static_cast<std::size_t>(size - 1 - row)][static_cast<std::size_t>(col)]);
    System().SetNeighbourTile(gameBoard);
  }

  static board::Tile& At(std::int32_t row, std::int32_t col) { return *Components::GameBoard.tiles(row, col); }

  // A connector record in the store, not yet linked to any tile.
  board::TileFill& MakeFill() {
    engine::GameObject* object = framework::TemplateHelper::Clone(m_FillTemplate.get());
    board::TileFill& fill = *Components::MapTileFill.AddNew(object->GetInstanceID());
    fill.transform = object->transform();
    fill.renderer = object->GetComponent<engine::SpriteRenderer>();
    return fill;
  }

  // Connectors between every vertical and horizontal pair and in every block of four,
  // linked from both of their tiles, whatever the numbers.
  void ConnectEverything() {
    const std::int32_t size = Components::GameBoard.size;
    for (std::int32_t row = 0; row < size; ++row) {
      for (std::int32_t col = 0; col < size; ++col) {
        board::Tile& tile = At(row, col);
        if (row + 1 < size) {
          board::TileFill& fill = MakeFill();
          tile.fillNorth = &fill;
          At(row + 1, col).fillSouth = &fill;
        }
        if (col + 1 < size) {
          board::TileFill& fill = MakeFill();
          tile.fillEast = &fill;
          At(row, col + 1).fillWest = &fill;
        }
        if (row + 1 < size && col + 1 < size) {
          board::TileFill& fill = MakeFill();
          tile.fillNorthEast = &fill;
          At(row + 1, col + 1).fillSouthWest = &fill;
        }
      }
    }
  }

  std::size_t FreeTiles() const { return engine::ObjectPool::FreeCount(m_TileTemplate.get()); }
  std::size_t FreeFills() const { return engine::ObjectPool::FreeCount(m_FillTemplate.get()); }

  std::array<engine::Sprite, kLooks> m_Faces;
  std::array<engine::Sprite, kLooks> m_FillsV;
  std::array<engine::Sprite, kLooks> m_FillsH;
  board::BoardData m_Data;
  std::unique_ptr<engine::GameObject> m_TileTemplate;
  std::unique_ptr<engine::GameObject> m_FillTemplate;
};

}  // namespace boardtest
