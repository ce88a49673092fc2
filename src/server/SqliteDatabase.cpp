#include "server/SqliteDatabase.h"

#include <filesystem>
#include <system_error>

#include "server/SqlError.h"

namespace server {
namespace {

constexpr auto kCheckpointPeriod = std::chrono::milliseconds(250);

std::string WithFolders(std::string path) {
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  std::error_code error;
  if (!folder.empty()) std::filesystem::create_directories(folder, error);
  if (error) throw SqlError("cannot make the folder " + folder.string() + ": " + error.message());
  return path;
}

// Runs work between begin and COMMIT, with a ROLLBACK when it throws.
void InTransaction(SqlConnection& connection, std::string_view begin, const std::function<void(SqlConnection&)>& work) {
  connection.Execute(begin);
  try {
    work(connection);
    connection.Execute("COMMIT");
  } catch (...) {
    try {
      connection.Execute("ROLLBACK");
    } catch (const SqlError&) {
      // SQLite has rolled back already when the failure was one that ends a transaction.
    }
    throw;
  }
}

}  // namespace

SqliteDatabase::SqliteDatabase(std::string path) : m_Path(WithFolders(std::move(path))), m_Writer(m_Path) {
  // The writer leaves the log to the checkpointer; SQLite would otherwise copy it back,
  // and sync, inside whichever commit crossed the mark.
  m_Writer.Execute("PRAGMA wal_autocheckpoint = 0");
  m_Checkpointer = std::thread([this] { CheckpointUntilStopped(); });
}

SqliteDatabase::~SqliteDatabase() {
  {
    const std::lock_guard lock(m_StopMutex);
    m_Stopping = true;
  }
  m_Stop.notify_all();
  m_Checkpointer.join();
}

void SqliteDatabase::CheckpointUntilStopped() {
  SqliteConnection connection(m_Path);
  std::unique_lock lock(m_StopMutex);
  for (;;) {
    const bool stopping = m_Stop.wait_for(lock, kCheckpointPeriod, [this] { return m_Stopping; });
    lock.unlock();
    try {
      // PASSIVE: it copies what no reader still needs and never makes anyone wait.
      connection.Execute("PRAGMA wal_checkpoint(PASSIVE)");
    } catch (const SqlError&) {
      // The next round tries again; a log that cannot be copied only grows.
    }
    lock.lock();
    if (stopping) return;
  }
}

void SqliteDatabase::Transact(bool write, const std::function<void(SqlConnection&)>& work) {
  if (write) {
    const std::lock_guard lock(m_WriterMutex);
    // IMMEDIATE: the write lock from the start, so that a read followed by a write in the
    // same transaction can never find the file changed under it.
    InTransaction(m_Writer, "BEGIN IMMEDIATE", work);
    return;
  }
  std::unique_ptr<SqliteConnection> reader = TakeReader();
  try {
    InTransaction(*reader, "BEGIN", work);
  } catch (...) {
    GiveBackReader(std::move(reader));
    throw;
  }
  GiveBackReader(std::move(reader));
}

std::unique_ptr<SqliteConnection> SqliteDatabase::TakeReader() {
  {
    const std::lock_guard lock(m_ReadersMutex);
    if (!m_IdleReaders.empty()) {
      std::unique_ptr<SqliteConnection> reader = std::move(m_IdleReaders.back());
      m_IdleReaders.pop_back();
      return reader;
    }
  }
  // Each worker holds at most one, so there are never more than there are workers.
  return std::make_unique<SqliteConnection>(m_Path);
}

void SqliteDatabase::GiveBackReader(std::unique_ptr<SqliteConnection> reader) {
  const std::lock_guard lock(m_ReadersMutex);
  m_IdleReaders.push_back(std::move(reader));
}

}  // namespace server
