#include "server/SqliteConnection.h"

#include <sqlite3.h>

#include "server/SqlError.h"

namespace server {
namespace {

// A writer that finds the file locked by another process waits this long before the
// request fails; within one server the writers take turns and never meet the lock.
constexpr int kBusyTimeoutMs = 5000;

}  // namespace

void SqliteConnection::StatementFree::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

SqliteConnection::SqliteConnection(const std::string& path) {
  // NOMUTEX leaves out SQLite's own lock on the connection, so two threads must not use it at
  // once. SqliteDatabase keeps to that with a mutex for the writer and by handing each reader to
  // one caller at a time.
  const int opened =
      sqlite3_open_v2(path.c_str(), &m_Db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (opened != SQLITE_OK) {
    // The message belongs to the handle, so it is copied before the close. The handle is null when
    // SQLite could not allocate it.
    const std::string why = m_Db ? sqlite3_errmsg(m_Db) : sqlite3_errstr(opened);
    sqlite3_close(m_Db);
    throw SqlError("cannot open " + path + ": " + why);
  }
  sqlite3_busy_timeout(m_Db, kBusyTimeoutMs);
  sqlite3_extended_result_codes(m_Db, 1);
  // NORMAL in WAL mode: a crash of the machine may lose the last commits, never the file.
  Execute("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA foreign_keys = ON;");
}

SqliteConnection::~SqliteConnection() {
  // Statements go first: sqlite3_close refuses a connection that still has some, and the member
  // itself would be destroyed only after this body.
  m_Prepared.clear();
  sqlite3_close(m_Db);
}

void SqliteConnection::Execute(std::string_view sql) {
  // sqlite3_exec needs a terminating zero, which a string_view does not promise.
  const std::string text(sql);
  char* message = nullptr;
  if (sqlite3_exec(m_Db, text.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
    const std::string why = message ? message : sqlite3_errmsg(m_Db);
    sqlite3_free(message);
    throw SqlError(why);
  }
}

std::vector<SqlRow> SqliteConnection::Run(const SqlStatement& statement, std::span<const SqlParam> params) {
  sqlite3_stmt* prepared = PreparedFor(statement);
  // SQLite refuses to bind on a statement that is still stepping. Clearing then makes a parameter
  // the caller leaves out NULL instead of the previous call's value.
  sqlite3_reset(prepared);
  sqlite3_clear_bindings(prepared);
  // SQLite numbers parameters from 1 but columns from 0.
  int index = 1;
  for (const SqlParam& param : params) {
    int bound = SQLITE_OK;
    if (const auto* number = std::get_if<std::int64_t>(&param)) {
      bound = sqlite3_bind_int64(prepared, index, *number);
    } else {
      const std::string_view text = std::get<std::string_view>(param);
      // The caller's text outlives the call, and the statement is reset before it returns.
      bound = sqlite3_bind_text64(prepared, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    if (bound != SQLITE_OK) Fail(std::string(statement.name) + ": parameter " + std::to_string(index));
    ++index;
  }

  std::vector<SqlRow> rows;
  const int columns = sqlite3_column_count(prepared);
  for (;;) {
    const int stepped = sqlite3_step(prepared);
    if (stepped == SQLITE_DONE) break;
    if (stepped != SQLITE_ROW) {
      const std::string what = std::string(statement.name) + ": " + sqlite3_errmsg(m_Db);
      sqlite3_reset(prepared);
      throw SqlError(what);
    }
    std::vector<std::optional<std::string>> values;
    values.reserve(static_cast<std::size_t>(columns));
    for (int c = 0; c < columns; ++c) {
      switch (sqlite3_column_type(prepared, c)) {
        case SQLITE_NULL:
          values.emplace_back();
          break;
        case SQLITE_INTEGER:
          values.emplace_back(std::to_string(sqlite3_column_int64(prepared, c)));
          break;
        default: {
          // Text, real and blob values all end here. The text is fetched before its size, because
          // the conversion to text can change the byte count.
          const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(prepared, c));
          values.emplace_back(std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(prepared, c))));
        }
      }
    }
    rows.emplace_back(std::move(values));
  }
  // A statement left stepping would hold its read snapshot open.
  sqlite3_reset(prepared);
  return rows;
}

// The cache key is the name alone, so two statements with one name would both run the SQL that
// came first.
sqlite3_stmt* SqliteConnection::PreparedFor(const SqlStatement& statement) {
  const auto found = m_Prepared.find(std::string(statement.name));
  if (found != m_Prepared.end()) return found->second.get();
  sqlite3_stmt* prepared = nullptr;
  if (sqlite3_prepare_v3(m_Db, statement.text.data(), static_cast<int>(statement.text.size()),
                         SQLITE_PREPARE_PERSISTENT, &prepared, nullptr) != SQLITE_OK) {
    Fail(std::string(statement.name) + " does not prepare");
  }
  m_Prepared.emplace(std::string(statement.name), Prepared(prepared));
  return prepared;
}

// Reads the connection's latest error, so it must be called before anything else uses m_Db.
void SqliteConnection::Fail(const std::string& what) const { throw SqlError(what + ": " + sqlite3_errmsg(m_Db)); }

}  // namespace server
