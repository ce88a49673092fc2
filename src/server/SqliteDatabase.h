#pragma once
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "server/SqlDatabase.h"
#include "server/SqliteConnection.h"

namespace server {

// The embedded database: one file, one writer at a time (a write waits for the one
// before it in this process instead of polling SQLite's lock), and readers on their own
// connections that see the last commit and never wait. The log of commits is copied into
// the file by a thread of its own a few times a second, so that no request waits for the
// disk to sync. For one server process.
class SqliteDatabase : public SqlDatabase {
 public:
  // Creates the file, and the folders above it, when missing. Throws SqlError.
  explicit SqliteDatabase(std::string path);
  ~SqliteDatabase() override;

  SqlDialect dialect() const override { return SqlDialect::Sqlite; }
  void Transact(bool write, const std::function<void(SqlConnection&)>& work) override;
  std::string Describe() const override { return "sqlite:" + m_Path; }

 private:
  std::unique_ptr<SqliteConnection> TakeReader();
  void GiveBackReader(std::unique_ptr<SqliteConnection> reader);
  void CheckpointUntilStopped();

  std::string m_Path;
  std::mutex m_WriterMutex;
  SqliteConnection m_Writer;
  std::mutex m_ReadersMutex;
  std::vector<std::unique_ptr<SqliteConnection>> m_IdleReaders;
  std::mutex m_StopMutex;
  std::condition_variable m_Stop;
  bool m_Stopping = false;
  std::thread m_Checkpointer;
};

}  // namespace server
