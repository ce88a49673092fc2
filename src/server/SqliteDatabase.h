#pragma once
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/SqlDatabase.h"
#include "server/SqliteConnection.h"

namespace server {

// The embedded database: one file, one writer at a time (a write waits for the one
// before it in this process instead of polling SQLite's lock), and readers on their own
// connections that see the last commit and never wait. For one server process.
class SqliteDatabase : public SqlDatabase {
 public:
  // Creates the file, and the folders above it, when missing. Throws SqlError.
  explicit SqliteDatabase(std::string path);

  SqlDialect dialect() const override { return SqlDialect::Sqlite; }
  void Transact(bool write, const std::function<void(SqlConnection&)>& work) override;
  std::string Describe() const override { return "sqlite:" + m_Path; }

 private:
  std::unique_ptr<SqliteConnection> TakeReader();
  void GiveBackReader(std::unique_ptr<SqliteConnection> reader);

  std::string m_Path;
  std::mutex m_WriterMutex;
  SqliteConnection m_Writer;
  std::mutex m_ReadersMutex;
  std::vector<std::unique_ptr<SqliteConnection>> m_IdleReaders;
};

}  // namespace server
