#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace server {

// One row of a result, its columns as text (null as nothing), the same from both
// databases: SQLite's integers are written out, PostgreSQL sends text anyway.
class SqlRow {
 public:
  explicit SqlRow(std::vector<std::optional<std::string>> columns) : m_Columns(std::move(columns)) {}

  bool IsNull(std::size_t column) const { return !m_Columns.at(column); }
  // The column's integer; throws SqlError when it is null or not an integer.
  std::int64_t Int(std::size_t column) const;
  // The column's text; throws SqlError when it is null.
  const std::string& Text(std::size_t column) const;

 private:
  std::vector<std::optional<std::string>> m_Columns;
};

}  // namespace server
