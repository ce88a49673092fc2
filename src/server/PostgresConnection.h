#pragma once
#include <string>
#include <unordered_set>

#include "server/SqlConnection.h"

struct pg_conn;

namespace server {

// A connection to PostgreSQL through libpq, with the statements it has prepared. Every
// value goes as text in a parameter of a prepared statement, never into the SQL.
class PostgresConnection : public SqlConnection {
 public:
  // Throws SqlError when the server cannot be reached or refuses the connection.
  explicit PostgresConnection(const std::string& url);
  ~PostgresConnection() override;
  PostgresConnection(const PostgresConnection&) = delete;
  PostgresConnection& operator=(const PostgresConnection&) = delete;

  void Execute(std::string_view sql) override;
  std::vector<SqlRow> Run(const SqlStatement& statement, std::span<const SqlParam> params) override;
  using SqlConnection::Run;

  // Whether the connection still stands (a restart of the database ends it).
  bool IsOpen() const;

  // The statement's text with ?N written as $N.
  static std::string Numbered(std::string_view text);

 private:
  pg_conn* m_Conn = nullptr;
  std::unordered_set<std::string> m_Prepared;
};

}  // namespace server
