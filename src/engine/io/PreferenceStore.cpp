#include "engine/io/PreferenceStore.h"

#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/io/DataFolder.h"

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
  sqlite3_stmt* Get() const { return m_Statement; }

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

std::unique_ptr<PreferenceStore>& DefaultSlot() {
  static std::unique_ptr<PreferenceStore> store;
  return store;
}

}  // namespace

void PreferenceStore::DatabaseClose::operator()(sqlite3* database) const {
  // The file is left with a rollback journal between runs, so that the next start reads it
  // even where no log can be made beside it (a disk that filled up meanwhile).
  Execute(database, "PRAGMA journal_mode=DELETE");
  sqlite3_close_v2(database);
}

PreferenceStore::PreferenceStore() = default;

PreferenceStore::PreferenceStore(const std::filesystem::path& file) : m_File(file) { Open(); }

PreferenceStore::~PreferenceStore() = default;

PreferenceStore& PreferenceStore::OpenDefault(const std::filesystem::path& file) {
  DefaultSlot() = std::make_unique<PreferenceStore>(file);
  return *DefaultSlot();
}

PreferenceStore& PreferenceStore::Default() {
  auto& slot = DefaultSlot();
  if (!slot) {
    // Ensure has said why when the folder cannot be made.
    const std::optional<std::filesystem::path> folder = DataFolder::Ensure();
    slot = folder ? std::make_unique<PreferenceStore>(*folder / DataFolder::kPreferenceFileName)
                  : std::make_unique<PreferenceStore>();
  }
  return *slot;
}

void PreferenceStore::CloseDefault() { DefaultSlot().reset(); }

void PreferenceStore::Open() {
  std::error_code error;
  if (m_File.has_parent_path()) std::filesystem::create_directories(m_File.parent_path(), error);

  const OpenProblem problem = TryOpen();
  if (problem.reason.empty()) return;
  m_Database.reset();
  m_Values.clear();
  if (problem.broken) {
    MoveAside(problem.reason);
    return;
  }
  // Permissions, a full or failing disk, a lock held elsewhere: the file may well hold the
  // player's progress, so it is left exactly as it is and this run keeps its changes in
  // memory.
  Debug::LogError("preference store " + m_File.string() + " cannot be opened (" + problem.reason +
                  "): the file is left untouched and preferences stay in memory only");
  m_File.clear();
}

void PreferenceStore::MoveAside(std::string_view reason) {
  const std::filesystem::path aside = AsideName(m_File);
  std::error_code error;
  std::filesystem::rename(m_File, aside, error);
  if (error) {
    Debug::LogError("preference store " + m_File.string() + " is unusable (" + std::string(reason) +
                    ") and cannot be moved aside (" + error.message() + "): preferences stay in memory only");
    m_File.clear();
    return;
  }
  // A journal left beside the broken file belongs to it: left in place, SQLite would play
  // it back into the fresh store.
  for (const std::string_view sibling : {"-journal", "-wal", "-shm"}) {
    std::error_code ignored;
    const std::filesystem::path from = WithSuffix(m_File, sibling);
    if (std::filesystem::exists(from, ignored)) std::filesystem::rename(from, WithSuffix(aside, sibling), ignored);
  }
  const std::string fresh = TryOpen().reason;
  if (!fresh.empty()) {
    m_Database.reset();
    m_Values.clear();
    Debug::LogError("preference store " + m_File.string() + " is unusable (" + std::string(reason) +
                    "), moved aside to " + aside.filename().string() + ", and a fresh store cannot be created (" +
                    fresh + "): preferences stay in memory only");
    m_File.clear();
    return;
  }
  Debug::LogError("preference store " + m_File.string() + " is unusable (" + std::string(reason) +
                  "): moved aside to " + aside.filename().string() + ", starting with a fresh store");
}

PreferenceStore::OpenProblem PreferenceStore::TryOpen() {
  sqlite3* raw = nullptr;
  const int opened =
      sqlite3_open_v2(m_File.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  m_Database.reset(raw);
  if (opened != SQLITE_OK) return SqliteProblem();
  sqlite3_extended_result_codes(raw, 1);
  sqlite3_busy_timeout(raw, 2000);
  // A write-ahead log with normal syncing: a commit is a write to the log, which a killed
  // process cannot take back, and the disk is synced only when the log is checkpointed
  // into the database (every thousand pages or at close), instead of four syncs and a
  // journal made and removed for every save. A power cut may lose the last saves, never
  // the database. Where the log cannot be made (a full or read-only disk) the store keeps
  // a rollback journal, synced in full, and says why a save fails as before.
  bool logged = false;
  {
    Statement mode(raw, "PRAGMA journal_mode=WAL");
    logged = mode.Prepared() && mode.Step() == SQLITE_ROW && Lowered(mode.ColumnText(0)) == "wal";
  }
  if (!(logged ? Execute(raw, "PRAGMA synchronous=NORMAL")
               : Execute(raw, "PRAGMA journal_mode=DELETE") && Execute(raw, "PRAGMA synchronous=FULL"))) {
    return SqliteProblem();
  }
  {
    Statement check(raw, "PRAGMA integrity_check");
    if (!check.Prepared()) return SqliteProblem();
    if (check.Step() != SQLITE_ROW) return SqliteProblem();
    const std::string verdict = check.ColumnText(0);
    if (verdict != "ok") return {"integrity check: " + verdict, true};
  }
  if (OpenProblem problem = CheckSchema(); !problem.reason.empty()) return problem;
  if (LoadEntries().empty()) return {};
  return SqliteProblem();
}

PreferenceStore::OpenProblem PreferenceStore::SqliteProblem() const {
  sqlite3* database = m_Database.get();
  if (database == nullptr) return {"out of memory", false};
  const int code = sqlite3_extended_errcode(database) & 0xff;
  return {ErrorText(database), code == SQLITE_NOTADB || code == SQLITE_CORRUPT};
}

PreferenceStore::OpenProblem PreferenceStore::CheckSchema() {
  sqlite3* database = m_Database.get();
  struct Column {
    std::string name;
    std::string type;
    bool notNull;
    int primaryKey;
  };
  std::vector<Column> columns;
  {
    Statement info(database, "PRAGMA table_info(prefs)");
    if (!info.Prepared()) return SqliteProblem();
    while (info.Step() == SQLITE_ROW) {
      columns.push_back({Lowered(info.ColumnText(1)), Lowered(info.ColumnText(2)), info.ColumnInt(3) != 0,
                         static_cast<int>(info.ColumnInt(5))});
    }
    if (info.Result() != SQLITE_DONE) return SqliteProblem();
  }
  if (columns.empty()) {
    Statement tables(database, "SELECT count(*) FROM sqlite_master");
    if (!tables.Prepared() || tables.Step() != SQLITE_ROW) return SqliteProblem();
    if (tables.ColumnInt(0) != 0) return {"a database without a prefs table", true};
    if (!Execute(database, "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)")) {
      return SqliteProblem();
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

std::string PreferenceStore::LoadEntries() {
  sqlite3* database = m_Database.get();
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
      m_Values.insert_or_assign(std::move(key), static_cast<std::int32_t>(rows.ColumnInt(2)));
    } else if (kind == kKindFloat && valueType == SQLITE_FLOAT) {
      m_Values.insert_or_assign(std::move(key), static_cast<float>(rows.ColumnDouble(2)));
    } else if (kind == kKindFloat && valueType == SQLITE_NULL) {
      m_Values.insert_or_assign(std::move(key), std::numeric_limits<float>::quiet_NaN());
    } else if (kind == kKindString && valueType == SQLITE_TEXT) {
      m_Values.insert_or_assign(std::move(key), rows.ColumnText(2));
    } else {
      ++skipped;
    }
  }
  if (rows.Result() != SQLITE_DONE) return ErrorText(database);
  if (skipped > 0) {
    // Such rows are left as they are on disk: a later set of the same key replaces them.
    Debug::LogError("preference store " + m_File.string() + ": skipped " + std::to_string(skipped) +
                    " entries whose kind and value do not match");
  }
  return {};
}

bool PreferenceStore::Flush() {
  if (!HasUnflushedChanges()) return true;
  if (!m_Database) {
    ReportSaveProblem("the preferences are kept in memory only");
    return false;
  }
  if (!WriteChanges()) {
    const std::string reason = ErrorText(m_Database.get());
    if (sqlite3_get_autocommit(m_Database.get()) == 0) Execute(m_Database.get(), "ROLLBACK");
    ReportSaveProblem(reason);
    return false;
  }
  ForgetChanges();
  if (!m_SaveProblem.empty()) {
    Debug::LogError("preference store " + m_File.string() + ": changes are written again");
    m_SaveProblem.clear();
  }
  return true;
}

void PreferenceStore::ReportSaveProblem(const std::string& reason) {
  // A read-only or full folder fails every save in the same way: one line says so, and
  // the next only when the reason changes or saving works again.
  if (reason == m_SaveProblem) return;
  m_SaveProblem = reason;
  Debug::LogError("preference store " + (m_File.empty() ? std::string("in memory") : m_File.string()) +
                  ": changes not written (" + reason + ")");
}

bool PreferenceStore::WriteChanges() {
  sqlite3* database = m_Database.get();
  if (!Execute(database, "BEGIN IMMEDIATE")) return false;
  if (m_ClearStored && !Execute(database, "DELETE FROM prefs")) return false;
  Statement upsert(database,
                   "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                   "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
  Statement remove(database, "DELETE FROM prefs WHERE key = ?1");
  if (!upsert.Prepared() || !remove.Prepared()) return false;
  for (const auto& [key, unflushed] : m_Changed) {
    if (!unflushed) continue;
    const auto found = m_Values.find(key);
    if (found == m_Values.end()) {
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

}  // namespace engine
