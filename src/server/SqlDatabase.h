#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "server/SqlConnection.h"
#include "server/SqlDialect.h"

namespace server {

// The database under the store: connections handed out one transaction at a time.
// Everything the server keeps is in it, so more servers can share one PostgreSQL.
class SqlDatabase {
 public:
  virtual ~SqlDatabase() = default;

  virtual SqlDialect dialect() const = 0;
  // Runs work inside one transaction on a connection that nobody else uses meanwhile:
  // committed when work returns, rolled back when it throws (the exception goes on). A
  // write transaction takes the database's write lock from its start; a transaction that
  // a deadlock ended is run again, up to a few times, so work must not act outside the
  // database before it returns.
  virtual void Transact(bool write, const std::function<void(SqlConnection&)>& work) = 0;
  // Where it is, without a password, for the log.
  virtual std::string Describe() const = 0;

  // "sqlite:PATH" or a PostgreSQL URL (postgresql://... or postgres://...), with up to
  // `connections` connections open at once. Throws SqlError when it cannot be opened.
  static std::unique_ptr<SqlDatabase> Open(std::string_view url, int connections);
};

}  // namespace server
