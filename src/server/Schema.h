#pragma once
#include <cstdint>

#include "server/SqlDatabase.h"

namespace server {

// The store's tables, built up by numbered steps. A server brings the database to the
// latest step it knows at its start, the same steps on SQLite and PostgreSQL, all in one
// transaction with the number of the last; several servers starting at once take turns. A database already past this
// server's steps is refused rather than written by code that does not know its tables.
class Schema {
 public:
  // The step this build's tables are at.
  static std::int32_t LatestVersion();
  // Runs the missing steps; answers the version the database was at before. Throws
  // SqlError, also for a database newer than this server.
  static std::int32_t Migrate(SqlDatabase& database);
  // The version a database is at (0 when it has no tables of ours).
  static std::int32_t VersionOf(SqlDatabase& database);
};

}  // namespace server
