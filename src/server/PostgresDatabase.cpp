#include "server/PostgresDatabase.h"

#include <libpq-fe.h>

#include <algorithm>

#include "server/SqlError.h"

namespace server {
namespace {

// A transaction that a deadlock or a serialization failure ended goes again this often.
constexpr int kAttempts = 4;

// Ends a failed transaction; a connection that broke meanwhile is dropped when it is
// given back.
void RollBack(PostgresConnection& connection) {
  if (!connection.IsOpen()) return;
  try {
    connection.Execute("ROLLBACK");
  } catch (const SqlError&) {
    // Nothing more to undo on a connection that fails even that.
  }
}

}  // namespace

PostgresDatabase::PostgresDatabase(std::string url, int connections)
    : m_Url(std::move(url)), m_MaxConnections(std::max(1, connections)) {
  m_Idle.push_back(std::make_unique<PostgresConnection>(m_Url));
  m_Open = 1;
}

void PostgresDatabase::Transact(bool write, const std::function<void(SqlConnection&)>& work) {
  // A read sees one snapshot throughout, so that a rank and the entries around it agree;
  // a write sees each statement's own, and waits for the rows another one holds.
  const std::string_view begin = write ? "BEGIN" : "BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY";
  for (int attempt = 1;; ++attempt) {
    std::unique_ptr<PostgresConnection> connection = Take();
    try {
      connection->Execute(begin);
      work(*connection);
      connection->Execute("COMMIT");
      GiveBack(std::move(connection));
      return;
    } catch (const SqlError& error) {
      RollBack(*connection);
      GiveBack(std::move(connection));
      // A connection that broke may or may not have committed: the request fails rather
      // than risk doing its work twice.
      if (!error.IsRetryable() || attempt == kAttempts) throw;
    } catch (...) {
      RollBack(*connection);
      GiveBack(std::move(connection));
      throw;
    }
  }
}

std::unique_ptr<PostgresConnection> PostgresDatabase::Take() {
  std::unique_lock lock(m_Mutex);
  m_Returned.wait(lock, [this] { return !m_Idle.empty() || m_Open < m_MaxConnections; });
  if (!m_Idle.empty()) {
    std::unique_ptr<PostgresConnection> connection = std::move(m_Idle.back());
    m_Idle.pop_back();
    return connection;
  }
  ++m_Open;
  lock.unlock();
  try {
    return std::make_unique<PostgresConnection>(m_Url);
  } catch (...) {
    lock.lock();
    --m_Open;
    m_Returned.notify_one();
    throw;
  }
}

void PostgresDatabase::GiveBack(std::unique_ptr<PostgresConnection> connection) {
  const std::lock_guard lock(m_Mutex);
  // A broken connection is closed; the next request that needs one opens a new one.
  if (connection->IsOpen())
    m_Idle.push_back(std::move(connection));
  else
    --m_Open;
  m_Returned.notify_one();
}

std::string PostgresDatabase::Describe() const {
  // The options that say where, never the password.
  char* error = nullptr;
  PQconninfoOption* options = PQconninfoParse(m_Url.c_str(), &error);
  PQfreemem(error);
  if (!options) return "postgresql";
  std::string where = "postgresql";
  for (const PQconninfoOption* option = options; option->keyword; ++option) {
    const std::string_view keyword = option->keyword;
    if (!option->val || (keyword != "host" && keyword != "port" && keyword != "dbname" && keyword != "user")) continue;
    where += " " + std::string(keyword) + "=" + option->val;
  }
  PQconninfoFree(options);
  return where;
}

}  // namespace server
