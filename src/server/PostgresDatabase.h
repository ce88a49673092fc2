#pragma once
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/PostgresConnection.h"
#include "server/SqlDatabase.h"

namespace server {

// PostgreSQL, over a pool of connections opened as they are needed (at most
// `connections`). Nothing lives in the server but the pool, so any number of servers
// can share the database.
class PostgresDatabase : public SqlDatabase {
 public:
  // Opens the first connection at once, so that a wrong URL or a database that is down
  // stops the server at its start. Throws SqlError.
  PostgresDatabase(std::string url, int connections);

  SqlDialect dialect() const override { return SqlDialect::Postgres; }
  void Transact(bool write, const std::function<void(SqlConnection&)>& work) override;
  std::string Describe() const override;

 private:
  std::unique_ptr<PostgresConnection> Take();
  void GiveBack(std::unique_ptr<PostgresConnection> connection);

  std::string m_Url;
  int m_MaxConnections;
  std::mutex m_Mutex;
  std::condition_variable m_Returned;
  std::vector<std::unique_ptr<PostgresConnection>> m_Idle;
  int m_Open = 0;
};

}  // namespace server
