#pragma once
#include <algorithm>
#include <cstdint>
#include <string>

#include "board/Grid.h"
#include "engine/io/Json.h"
#include "persistence/JsonShape.h"

// A board grid in JSON is an array over the first index (rows, row 0 first) of arrays
// over the second (columns): element j of inner array i is cell [i, j].
namespace nlohmann {

template <class T>
struct adl_serializer<board::Grid<T>> {
  static void to_json(engine::Json& json, const board::Grid<T>& grid) {
    // Each array is made at its length at once: a board is saved after every move.
    json = engine::Json::array();
    auto& rows = json.get_ref<engine::Json::array_t&>();
    rows.reserve(static_cast<std::size_t>(std::max(grid.rows(), 0)));
    for (std::int32_t row = 0; row < grid.rows(); ++row) {
      auto& cells = rows.emplace_back(engine::Json::array()).get_ref<engine::Json::array_t&>();
      cells.reserve(static_cast<std::size_t>(std::max(grid.cols(), 0)));
      for (std::int32_t col = 0; col < grid.cols(); ++col) cells.emplace_back(grid(row, col));
    }
  }

  // Only a rectangle of values that each fit T reads; anything else raises the JSON
  // exception that the JSON service turns into nothing read.
  static void from_json(const engine::Json& json, board::Grid<T>& grid) {
    if (!json.is_array()) Refuse(json, "a grid must be an array of rows");
    const std::size_t rows = json.size();
    const std::size_t cols = rows == 0 ? 0 : json.front().is_array() ? json.front().size() : 0;
    // Each cell of a grid costs its memory, so a size a board can never have is refused
    // before anything is made.
    constexpr std::size_t kMaxSide = 4096;
    if (rows > kMaxSide || cols > kMaxSide) Refuse(json, "a grid side is too long");
    for (const engine::Json& row : json) {
      if (!row.is_array() || row.size() != cols) Refuse(json, "the rows of a grid must be arrays of one length");
      for (const engine::Json& cell : row) {
        if (!persistence::JsonShape<T>::Fits(cell)) Refuse(cell, "a grid cell has the wrong type");
      }
    }
    grid.Resize(static_cast<std::int32_t>(rows), static_cast<std::int32_t>(cols));
    for (std::size_t row = 0; row < rows; ++row) {
      for (std::size_t col = 0; col < cols; ++col) {
        json[row][col].get_to(grid(static_cast<std::int32_t>(row), static_cast<std::int32_t>(col)));
      }
    }
  }

 private:
  [[noreturn]] static void Refuse(const engine::Json& at, const std::string& why) {
    throw engine::Json::type_error::create(302, why, &at);
  }
};

}  // namespace nlohmann
