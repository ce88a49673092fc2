#pragma once
#include <cstdint>
#include <vector>

namespace board {

// A two-dimensional grid indexed [row, col], row 0 at the bottom. The cells live in one
// block made when the grid is sized; writing a cell never allocates.
template <class T>
class Grid {
 public:
  Grid() = default;
  Grid(std::int32_t rows, std::int32_t cols) { Resize(rows, cols); }

  // Makes the grid rows x cols with every cell reset to its default value.
  void Resize(std::int32_t rows, std::int32_t cols) {
    m_Rows = rows > 0 ? rows : 0;
    m_Cols = cols > 0 ? cols : 0;
    m_Cells.assign(static_cast<std::size_t>(m_Rows) * static_cast<std::size_t>(m_Cols), T{});
  }

  std::int32_t rows() const { return m_Rows; }
  std::int32_t cols() const { return m_Cols; }
  bool empty() const { return m_Cells.empty(); }
  bool Contains(std::int32_t row, std::int32_t col) const {
    return row >= 0 && row < m_Rows && col >= 0 && col < m_Cols;
  }

  T& operator()(std::int32_t row, std::int32_t col) { return m_Cells[Index(row, col)]; }
  const T& operator()(std::int32_t row, std::int32_t col) const { return m_Cells[Index(row, col)]; }

  // The cells row by row from row 0, for copying whole grids and for tests.
  const T* data() const { return m_Cells.data(); }
  const std::vector<T>& cells() const { return m_Cells; }

  bool operator==(const Grid& other) const = default;

 private:
  std::size_t Index(std::int32_t row, std::int32_t col) const {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(m_Cols) + static_cast<std::size_t>(col);
  }

  std::int32_t m_Rows = 0;
  std::int32_t m_Cols = 0;
  std::vector<T> m_Cells;
};

}  // namespace board
