#pragma once
#include <memory>
#include <string>

#include "server/SqlDatabase.h"

namespace server_test {

// Where a test's store lives: a SQLite file in a folder of its own, or a schema of its
// own in the PostgreSQL that tests/server/with_postgresql.sh started and named in
// NUMRISE_TEST_POSTGRESQL (a PostgreSQL URL). Removed again when the test ends.
class TestDatabase {
 public:
  enum class Kind { Sqlite, Postgres };

  explicit TestDatabase(Kind kind);
  ~TestDatabase();
  TestDatabase(const TestDatabase&) = delete;
  TestDatabase& operator=(const TestDatabase&) = delete;

  // False for PostgreSQL when no server was named: the test skips then.
  bool available() const { return !m_Url.empty(); }
  // The URL numrise-server would be given for it.
  const std::string& url() const { return m_Url; }
  // A new database object over it (as a new server process would open it).
  std::unique_ptr<server::SqlDatabase> Open(int connections = 8) const;

  static std::string KindName(Kind kind) { return kind == Kind::Sqlite ? "Sqlite" : "PostgreSql"; }

 private:
  Kind m_Kind;
  std::string m_Folder;
  std::string m_Schema;
  std::string m_Url;
};

}  // namespace server_test
