#pragma once
#include <memory>
#include <string>
#include <unordered_map>

#include "server/SqlConnection.h"

struct sqlite3;
struct sqlite3_stmt;

namespace server {

// A connection to a SQLite file, with the statements it has prepared.
class SqliteConnection : public SqlConnection {
 public:
  // Opens (creating) the file in write-ahead-log mode, so that readers never wait for
  // the writer. Throws SqlError.
  explicit SqliteConnection(const std::string& path);
  ~SqliteConnection() override;
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;

  void Execute(std::string_view sql) override;
  std::vector<SqlRow> Run(const SqlStatement& statement, std::span<const SqlParam> params) override;
  using SqlConnection::Run;

 private:
  struct StatementFree {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Prepared = std::unique_ptr<sqlite3_stmt, StatementFree>;

  sqlite3_stmt* PreparedFor(const SqlStatement& statement);
  [[noreturn]] void Fail(const std::string& what) const;

  sqlite3* m_Db = nullptr;
  std::unordered_map<std::string, Prepared> m_Prepared;
};

}  // namespace server
