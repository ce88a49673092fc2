#pragma once
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

#include "server/SqlParam.h"
#include "server/SqlRow.h"
#include "server/SqlStatement.h"

namespace server {

// One connection to the store's database, used by one request at a time.
class SqlConnection {
 public:
  virtual ~SqlConnection() = default;

  // Runs statements that take no parameters, as written (the schema's steps).
  virtual void Execute(std::string_view sql) = 0;
  // Runs one statement with its parameters and answers every row it gives. Throws
  // SqlError when the database refuses it.
  virtual std::vector<SqlRow> Run(const SqlStatement& statement, std::span<const SqlParam> params) = 0;
  std::vector<SqlRow> Run(const SqlStatement& statement, std::initializer_list<SqlParam> params) {
    return Run(statement, std::span<const SqlParam>(params.begin(), params.size()));
  }
};

}  // namespace server
