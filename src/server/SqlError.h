#pragma once
#include <stdexcept>
#include <string>

namespace server {

// A statement or a connection failed. The store does not catch it: the request that met
// it is answered 503 and logged, and the transaction it was in is rolled back.
class SqlError : public std::runtime_error {
 public:
  explicit SqlError(const std::string& message, std::string sqlState = {})
      : std::runtime_error(message), m_SqlState(std::move(sqlState)) {}

  // PostgreSQL's five-character SQLSTATE; empty for SQLite and for connection failures.
  const std::string& sqlState() const { return m_SqlState; }
  // A deadlock or a serialization failure: the same transaction may go through again.
  bool IsRetryable() const { return m_SqlState == "40P01" || m_SqlState == "40001"; }

 private:
  std::string m_SqlState;
};

}  // namespace server
