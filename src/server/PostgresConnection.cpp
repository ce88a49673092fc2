#include "server/PostgresConnection.h"

#include <libpq-fe.h>

#include <memory>

#include "server/SqlError.h"

namespace server {
namespace {

struct ResultFree {
  void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultFree>;

// libpq's message on one line, for the log: its lines and indents joined by single spaces.
std::string OneLine(std::string_view message) {
  std::string line;
  for (const char c : message) {
    const bool blank = c == '\n' || c == '\t' || c == ' ';
    if (blank && (line.empty() || line.back() == ' ')) continue;
    line.push_back(blank ? ' ' : c);
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

// Throws unless the result is a success; the error carries PostgreSQL's SQLSTATE.
void Check(const Result& result, pg_conn* conn, std::string_view what) {
  const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
  if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return;
  const char* state = result ? PQresultErrorField(result.get(), PG_DIAG_SQLSTATE) : nullptr;
  throw SqlError(std::string(what) + ": " + OneLine(result ? PQresultErrorMessage(result.get()) : PQerrorMessage(conn)),
                 state ? state : "");
}

}  // namespace

PostgresConnection::PostgresConnection(const std::string& url) : m_Conn(PQconnectdb(url.c_str())) {
  if (!m_Conn || PQstatus(m_Conn) != CONNECTION_OK) {
    const std::string why = m_Conn ? OneLine(PQerrorMessage(m_Conn)) : "out of memory";
    PQfinish(m_Conn);
    throw SqlError("cannot connect to PostgreSQL: " + why);
  }
  // A statement that hangs (a lock held elsewhere, a database in trouble) fails the one
  // request instead of holding a worker; notices (IF NOT EXISTS) are no news for the log.
  Execute("SET statement_timeout = 10000; SET client_min_messages = warning");
}

PostgresConnection::~PostgresConnection() { PQfinish(m_Conn); }

bool PostgresConnection::IsOpen() const { return PQstatus(m_Conn) == CONNECTION_OK; }

void PostgresConnection::Execute(std::string_view sql) {
  const std::string text(sql);
  const Result result(PQexec(m_Conn, text.c_str()));
  Check(result, m_Conn, "statement");
}

std::vector<SqlRow> PostgresConnection::Run(const SqlStatement& statement, std::span<const SqlParam> params) {
  const std::string name(statement.name);
  if (!m_Prepared.contains(name)) {
    const Result prepared(
        PQprepare(m_Conn, name.c_str(), Numbered(statement.text).c_str(), static_cast<int>(params.size()), nullptr));
    Check(prepared, m_Conn, name + " does not prepare");
    m_Prepared.insert(name);
  }
  // Every value goes as a text parameter, which libpq reads up to its NUL: the callers
  // hand over no text with a NUL inside (PostgreSQL's text cannot hold one either).
  std::vector<std::string> texts;
  texts.reserve(params.size());
  std::vector<const char*> values;
  values.reserve(params.size());
  for (const SqlParam& param : params) {
    if (const auto* number = std::get_if<std::int64_t>(&param))
      texts.push_back(std::to_string(*number));
    else
      texts.emplace_back(std::get<std::string_view>(param));
    values.push_back(texts.back().c_str());
  }
  const Result result(
      PQexecPrepared(m_Conn, name.c_str(), static_cast<int>(values.size()), values.data(), nullptr, nullptr, 0));
  Check(result, m_Conn, name);

  std::vector<SqlRow> rows;
  const int count = PQntuples(result.get());
  const int columns = PQnfields(result.get());
  rows.reserve(static_cast<std::size_t>(count));
  for (int r = 0; r < count; ++r) {
    std::vector<std::optional<std::string>> cells;
    cells.reserve(static_cast<std::size_t>(columns));
    for (int c = 0; c < columns; ++c) {
      if (PQgetisnull(result.get(), r, c)) {
        cells.emplace_back();
      } else {
        cells.emplace_back(
            std::string(PQgetvalue(result.get(), r, c), static_cast<std::size_t>(PQgetlength(result.get(), r, c))));
      }
    }
    rows.emplace_back(std::move(cells));
  }
  return rows;
}

std::string PostgresConnection::Numbered(std::string_view text) {
  std::string numbered;
  numbered.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool placeholder = text[i] == '?' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9';
    numbered.push_back(placeholder ? '$' : text[i]);
  }
  return numbered;
}

}  // namespace server
