// The desktop's preference file: one SQLite file, table prefs(key, kind, value), in
// SQLite's write-ahead log with normal syncing, so a crash or a kill at any moment leaves
// either the last written state or the one before it on disk (a power cut may lose the
// last writes, never the file).
#include "engine/io/PreferenceFile.h"

#include <sqlite3.h>

#include <chrono>
#include <limits>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/Debug.h"

namespace engine {
namespace {

constexpr std::string_view kKindInt = "int";
constexpr std::string_view kKindFloat = "float";
constexpr std::string_view kKindString = "string";

// Everything a failed call leaves behind is cleaned up by the owner, so one wrapper is
// enough for the few statements the store runs.
class Statement {
 public:
  Statement(sqlite3* database, std::string_view sql) {
    m_Result = sqlite3_prepare_v2(database, sql.data(), static_cast<int>(sql.size()), &m_Statement, nullptr);
  }
  ~Statement() { sqlite3_finalize(m_Statement); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool Prepared() const { return m_Result == SQLITE_OK && m_Statement != nullptr; }
  int Result() const { return m_Result; }

  bool BindText(int index, std::string_view text) {
    // A null pointer would bind SQL NULL instead of an empty text.
    const char* bytes = text.data() != nullptr ? text.data() : "";
    return Check(sqlite3_bind_text(m_Statement, index, bytes, static_cast<int>(text.size()), SQLITE_TRANSIENT));
  }
  bool BindInt(int index, std::int64_t value) { return Check(sqlite3_bind_int64(m_Statement, index, value)); }
  bool BindDouble(int index, double value) { return Check(sqlite3_bind_double(m_Statement, index, value)); }
  // SQLITE_ROW or SQLITE_DONE on success.
  int Step() {
    m_Result = sqlite3_step(m_Statement);
    return m_Result;
  }
  bool Reset() { return Check(sqlite3_reset(m_Statement)) && Check(sqlite3_clear_bindings(m_Statement)); }

  std::string ColumnText(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_Statement, column));
    const int size = sqlite3_column_bytes(m_Statement, column);
    return text == nullptr ? std::string() : std::string(text, static_cast<std::size_t>(size));
  }
  int ColumnType(int column) const { return sqlite3_column_type(m_Statement, column); }
  std::int64_t ColumnInt(int column) const { return sqlite3_column_int64(m_Statement, column); }
  double ColumnDouble(int column) const { return sqlite3_column_double(m_Statement, column); }

 private:
  bool Check(int result) {
    m_Result = result;
    return result == SQLITE_OK;
  }

  sqlite3_stmt* m_Statement = nullptr;
  int m_Result = SQLITE_OK;
};

std::string ErrorText(sqlite3* database) {
  return database == nullptr ? std::string("out of memory") : std::string(sqlite3_errmsg(database));
}

bool Execute(sqlite3* database, const char* sql) {
  return sqlite3_exec(database, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::string Lowered(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
  std::filesystem::path result = file;
  result += std::string(suffix);
  return result;
}

// A name for the broken file that nothing uses yet.
std::filesystem::path AsideName(const std::filesystem::path& file) {
  const auto seconds =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  const std::string stem = ".broken-" + std::to_string(seconds);
  std::filesystem::path candidate = WithSuffix(file, stem);
  std::error_code error;
  for (int n = 1; std::filesystem::exists(candidate, error) && n < 1000; ++n) {
    candidate = WithSuffix(file, stem + "-" + std::to_string(n));
  }
  return candidate;
}

struct DatabaseClose {
  void operator()(sqlite3* database) const {
    // The file is left with a rollback journal between runs, so that the next start reads it
    // even where no log can be made beside it (a disk that filled up meanwhile).
    Execute(database, "PRAGMA journal_mode=DELETE");
    sqlite3_close_v2(database);
  }
};
using Database = std::unique_ptr<sqlite3, DatabaseClose>;

// Why the file is not a usable store, and whether that is the file's own fault (not a
// database, corrupt, another layout) rather than the system's.
struct OpenProblem {
  std::string reason;
  bool broken = false;
};

OpenProblem SqliteProblem(sqlite3* database) {
  if (database == nullptr) return {"out of memory", false};
  const int code = sqlite3_extended_errcode(database) & 0xff;
  return {ErrorText(database), code == SQLITE_NOTADB || code == SQLITE_CORRUPT};
}

OpenProblem CheckSchema(sqlite3* database) {
  struct Column {
    std::string name;
    std::string type;
    bool notNull;
    int primaryKey;
  };
  std::vector<Column> columns;
  {
    Statement info(database, "PRAGMA table_info(prefs)");
    if (!info.Prepared()) return SqliteProblem(database);
    while (info.Step() == SQLITE_ROW) {
      columns.push_back({Lowered(info.ColumnText(1)), Lowered(info.ColumnText(2)), info.ColumnInt(3) != 0,
                         static_cast<int>(info.ColumnInt(5))});
    }
    if (info.Result() != SQLITE_DONE) return SqliteProblem(database);
  }
  if (columns.empty()) {
    Statement tables(database, "SELECT count(*) FROM sqlite_master");
    if (!tables.Prepared() || tables.Step() != SQLITE_ROW) return SqliteProblem(database);
    if (tables.ColumnInt(0) != 0) return {"a database without a prefs table", true};
    if (!Execute(database, "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)")) {
      return SqliteProblem(database);
    }
    return {};
  }
  const bool expected = columns.size() == 3 && columns[0].name == "key" && columns[0].type == "text" &&
                        columns[0].primaryKey == 1 && columns[1].name == "kind" && columns[1].type == "text" &&
                        columns[1].notNull && columns[1].primaryKey == 0 && columns[2].name == "value" &&
                        columns[2].type.empty() && columns[2].primaryKey == 0;
  if (!expected) return {"the prefs table has another layout", true};
  return {};
}

// Empty when the entries are loaded; the reason otherwise.
std::string LoadEntries(sqlite3* database, const std::filesystem::path& file, PreferenceFile::Values& values) {
  Statement rows(database, "SELECT key, kind, value FROM prefs");
  if (!rows.Prepared()) return ErrorText(database);
  int skipped = 0;
  while (rows.Step() == SQLITE_ROW) {
    const int keyType = rows.ColumnType(0);
    const std::string kind = rows.ColumnText(1);
    const int valueType = rows.ColumnType(2);
    if (keyType != SQLITE_TEXT) {
      ++skipped;
      continue;
    }
    std::string key = rows.ColumnText(0);
    if (kind == kKindInt && valueType == SQLITE_INTEGER &&
        rows.ColumnInt(2) >= std::numeric_limits<std::int32_t>::min() &&
        rows.ColumnInt(2) <= std::numeric_limits<std::int32_t>::max()) {
      values.insert_or_assign(std::move(key), static_cast<std::int32_t>(rows.ColumnInt(2)));
    } else if (kind == kKindFloat && valueType == SQLITE_FLOAT) {
      values.insert_or_assign(std::move(key), static_cast<float>(rows.ColumnDouble(2)));
    } else if (kind == kKindFloat && valueType == SQLITE_NULL) {
      values.insert_or_assign(std::move(key), std::numeric_limits<float>::quiet_NaN());
    } else if (kind == kKindString && valueType == SQLITE_TEXT) {
      values.insert_or_assign(std::move(key), rows.ColumnText(2));
    } else {
      ++skipped;
    }
  }
  if (rows.Result() != SQLITE_DONE) return ErrorText(database);
  if (skipped > 0) {
    // Such rows are left as they are on disk: a later set of the same key replaces them.
    Debug::LogError("preference store " + file.string() + ": skipped " + std::to_string(skipped) +
                    " entries whose kind and value do not match");
  }
  return {};
}

bool WriteChanges(sqlite3* database, const PreferenceFile::Values& values, const PreferenceFile::Changes& changes,
                  bool clearStored) {
  if (!Execute(database, "BEGIN IMMEDIATE")) return false;
  if (clearStored && !Execute(database, "DELETE FROM prefs")) return false;
  Statement upsert(database,
                   "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                   "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
  Statement remove(database, "DELETE FROM prefs WHERE key = ?1");
  if (!upsert.Prepared() || !remove.Prepared()) return false;
  for (const auto& [key, waiting] : changes) {
    if (!waiting) continue;
    const auto found = values.find(key);
    if (found == values.end()) {
      if (!remove.BindText(1, key) || remove.Step() != SQLITE_DONE || !remove.Reset()) return false;
      continue;
    }
    bool bound = upsert.BindText(1, key);
    if (const auto* number = std::get_if<std::int32_t>(&found->second)) {
      bound = bound && upsert.BindText(2, kKindInt) && upsert.BindInt(3, *number);
    } else if (const auto* real = std::get_if<float>(&found->second)) {
      bound = bound && upsert.BindText(2, kKindFloat) && upsert.BindDouble(3, static_cast<double>(*real));
    } else {
      bound = bound && upsert.BindText(2, kKindString) && upsert.BindText(3, std::get<std::string>(found->second));
    }
    if (!bound || upsert.Step() != SQLITE_DONE || !upsert.Reset()) return false;
  }
  return Execute(database, "COMMIT");
}

}  // namespace

struct PreferenceFile::Handle {
  std::filesystem::path file;
  Database database;
  std::string lastingProblem;

  // No reason when the file is a usable store and its entries are loaded.
  OpenProblem TryOpen(Values& values) {
    sqlite3* raw = nullptr;
    const int opened =
        sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    database.reset(raw);
    if (opened != SQLITE_OK) return SqliteProblem(raw);
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, 2000);
    // A write-ahead log with normal syncing: a commit is a write to the log, which a killed
    // process cannot take back, and the disk is synced only when the log is checkpointed
    // into the database (every thousand pages or at close), instead of four syncs and a
    // journal made and removed for every save. Where the log cannot be made (a full or
    // read-only disk) the file keeps a rollback journal, synced in full, and a save says
    // why it fails as before.
    bool logged = false;
    {
      Statement mode(raw, "PRAGMA journal_mode=WAL");
      logged = mode.Prepared() && mode.Step() == SQLITE_ROW && Lowered(mode.ColumnText(0)) == "wal";
    }
    if (!(logged ? Execute(raw, "PRAGMA synchronous=NORMAL")
                 : Execute(raw, "PRAGMA journal_mode=DELETE") && Execute(raw, "PRAGMA synchronous=FULL"))) {
      return SqliteProblem(raw);
    }
    {
      Statement check(raw, "PRAGMA integrity_check");
      if (!check.Prepared()) return SqliteProblem(raw);
      if (check.Step() != SQLITE_ROW) return SqliteProblem(raw);
      const std::string verdict = check.ColumnText(0);
      if (verdict != "ok") return {"integrity check: " + verdict, true};
    }
    if (OpenProblem problem = CheckSchema(raw); !problem.reason.empty()) return problem;
    if (LoadEntries(raw, file, values).empty()) return {};
    return SqliteProblem(raw);
  }

  void MoveAside(std::string_view reason, Values& values) {
    const std::filesystem::path aside = AsideName(file);
    std::error_code error;
    std::filesystem::rename(file, aside, error);
    if (error) {
      Debug::LogError("preference store " + file.string() + " is unusable (" + std::string(reason) +
                      ") and cannot be moved aside (" + error.message() + "): preferences stay in memory only");
      return;
    }
    // A journal left beside the broken file belongs to it: left in place, SQLite would play
    // it back into the fresh store.
    for (const std::string_view sibling : {"-journal", "-wal", "-shm"}) {
      std::error_code ignored;
      const std::filesystem::path from = WithSuffix(file, sibling);
      if (std::filesystem::exists(from, ignored)) std::filesystem::rename(from, WithSuffix(aside, sibling), ignored);
    }
    const std::string fresh = TryOpen(values).reason;
    if (!fresh.empty()) {
      database.reset();
      values.clear();
      Debug::LogError("preference store " + file.string() + " is unusable (" + std::string(reason) +
                      "), moved aside to " + aside.filename().string() + ", and a fresh store cannot be created (" +
                      fresh + "): preferences stay in memory only");
      return;
    }
    Debug::LogError("preference store " + file.string() + " is unusable (" + std::string(reason) +
                    "): moved aside to " + aside.filename().string() + ", starting with a fresh store");
  }
};

PreferenceFile::PreferenceFile(const std::filesystem::path& file, Values& values)
    : m_Handle(std::make_unique<Handle>()) {
  m_Handle->file = file;
  std::error_code error;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);

  const OpenProblem problem = m_Handle->TryOpen(values);
  if (problem.reason.empty()) return;
  m_Handle->database.reset();
  values.clear();
  if (problem.broken) {
    m_Handle->MoveAside(problem.reason, values);
    return;
  }
  // Permissions, a full or failing disk, a lock held elsewhere: the file may well hold the
  // player's progress, so it is left exactly as it is and this run keeps its changes in
  // memory.
  Debug::LogError("preference store " + file.string() + " cannot be opened (" + problem.reason +
                  "): the file is left untouched and preferences stay in memory only");
}

PreferenceFile::~PreferenceFile() = default;

bool PreferenceFile::Usable() const { return m_Handle->database != nullptr; }

const std::string& PreferenceFile::LastingProblem() const { return m_Handle->lastingProblem; }

std::string PreferenceFile::Write(const Values& values, const Changes& changes, bool clearStored) {
  sqlite3* database = m_Handle->database.get();
  if (WriteChanges(database, values, changes, clearStored)) return {};
  const std::string reason = ErrorText(database);
  if (sqlite3_get_autocommit(database) == 0) Execute(database, "ROLLBACK");
  return reason;
}

std::string PreferenceFile::Name() const { return m_Handle->file.string(); }

}  // namespace engine
