/*
 * Chooses the database by the URL's prefix and gives the caller sole ownership of it; a URL of
 * neither kind ends in a SqlError.
 */
#include "server/SqlDatabase.h"

#include "server/PostgresDatabase.h"
#include "server/SqlError.h"
#include "server/SqliteDatabase.h"

namespace server {

std::unique_ptr<SqlDatabase> SqlDatabase::Open(std::string_view url, int connections) {
  if (url.starts_with("sqlite:")) {
    // The 7 characters of the prefix come off, so sqlite:a.db opens a.db.
    const std::string_view path = url.substr(7);
    if (path.empty()) throw SqlError("sqlite: needs a file path (sqlite:server-data/numrise.sqlite)");
    return std::make_unique<SqliteDatabase>(std::string(path));
  }
  if (url.starts_with("postgresql://") || url.starts_with("postgres://"))
    return std::make_unique<PostgresDatabase>(std::string(url), connections);
  throw SqlError("the database must be sqlite:PATH or postgresql://...: " + std::string(url));
}

}  // namespace server
