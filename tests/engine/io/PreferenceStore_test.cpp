/*
 * Checks a key-value store that keeps its values in memory and writes them to an SQLite file on
 * Flush. Tests judge the disk apart from the memory by reading the file through RunSql and
 * StoredRows, which use connections of their own, or by opening a second store on it. Opening has
 * three outcomes: a sound or empty file is used, one with foreign or damaged content is moved
 * aside, and one the system will not open is left alone while the store works in memory. Log lines
 * are counted through Debug::History, which is cleared before a step whose own lines matter.
 */
#include "engine/io/PreferenceStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/io/DataFolder.h"
#include "engine/loop/FrameLoop.h"
#include "support/TempFolder.h"

namespace {

using engine::PreferenceStore;

// Runs SQL on the store file through a connection of its own, as another program would.
void RunSql(const std::filesystem::path& file, const std::string& sql) {
  sqlite3* database = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &database), SQLITE_OK);
  char* error = nullptr;
  const int result = sqlite3_exec(database, sql.c_str(), nullptr, nullptr, &error);
  // Copied before sqlite3_free releases the text it comes from.
  const std::string message = error != nullptr ? error : "";
  sqlite3_free(error);
  // Closed ahead of the assertion, which returns from the function when it fails and would leave
  // the connection open.
  sqlite3_close(database);
  ASSERT_EQ(result, SQLITE_OK) << message;
}

// Every row as "key|kind|typeof(value)|value", in key order.
std::vector<std::string> StoredRows(const std::filesystem::path& file) {
  sqlite3* database = nullptr;
  std::vector<std::string> rows;
  // Read-only, so looking at a missing file does not create it. SQLite can hand out a handle even
  // when opening fails, hence the close on that path.
  if (sqlite3_open_v2(file.c_str(), &database, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close(database);
    return rows;
  }
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(database, "SELECT key, kind, typeof(value), value FROM prefs ORDER BY key", -1, &statement,
                     nullptr);
  // If the query cannot be prepared, for instance because there is no prefs table, the statement
  // stays null and the result is simply empty.
  while (statement != nullptr && sqlite3_step(statement) == SQLITE_ROW) {
    std::string row;
    for (int column = 0; column < 4; ++column) {
      // SQLite converts the value to text here; the typeof column was worked out by the query and
      // still names the stored type. NULL comes back as a null pointer and is shown as an empty
      // field.
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
      row += (column > 0 ? "|" : "") + std::string(text != nullptr ? text : "");
    }
    rows.push_back(row);
  }
  sqlite3_finalize(statement);
  sqlite3_close(database);
  return rows;
}

// Finds files the store has set aside by the ".broken-" in their names, wherever in the name it
// stands.
std::vector<std::filesystem::path> AsideFiles(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().filename().string().find(".broken-") != std::string::npos) found.push_back(entry.path());
  }
  return found;
}

class PreferenceStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::FrameLoop::ResetAll(); }

  testsupport::TempFolder m_Folder;
  // Built from m_Folder, which therefore has to be declared first.
  const std::filesystem::path m_File = m_Folder / "prefs.sqlite";
};

TEST_F(PreferenceStoreTest, FlushedValuesOfEveryKindSurviveAReopen) {
  // Values that a detour through decimal text or a careless conversion could change: an inexact
  // fraction, negative zero, the largest finite float, the smallest subnormal and infinity.
  const std::vector<float> floats = {0.1f, -0.0f, 3.4028235e38f, 1.0e-45f, std::numeric_limits<float>::infinity()};
  {
    // The inner scope closes this store, so the values read below can only come from the file.
    PreferenceStore store(m_File);
    store.SetInt("min", std::numeric_limits<std::int32_t>::min());
    store.SetInt("max", std::numeric_limits<std::int32_t>::max());
    for (std::size_t i = 0; i < floats.size(); ++i) store.SetFloat("f" + std::to_string(i), floats[i]);
    store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    store.SetString("empty", "");
    // The explicit length takes the text past its zero byte, where a C string would end.
    store.SetString("text", std::string("caf\xc3\xa9 'quoted' \"x\"\0tail", 22));
    ASSERT_TRUE(store.Flush());
  }
  PreferenceStore store(m_File);
  EXPECT_EQ(store.GetInt("min"), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(store.GetInt("max"), std::numeric_limits<std::int32_t>::max());
  for (std::size_t i = 0; i < floats.size(); ++i) {
    // 42 is not among the stored values, so a lost key shows up as a mismatch.
    const float read = store.GetFloat("f" + std::to_string(i), 42.0f);
    // -0.0f equals 0.0f, so the sign needs a check of its own.
    EXPECT_EQ(std::signbit(read), std::signbit(floats[i])) << i;
    EXPECT_EQ(read, floats[i]) << i;
  }
  // NaN is unequal even to itself and cannot go through the loop above.
  EXPECT_TRUE(std::isnan(store.GetFloat("nan", 1.0f)));
  EXPECT_TRUE(store.HasKey("empty"));
  // A stored empty string is a value and must not be taken for a missing key.
  EXPECT_EQ(store.GetString("empty", "default"), "");
  EXPECT_EQ(store.GetString("text"), std::string("caf\xc3\xa9 'quoted' \"x\"\0tail", 22));
  EXPECT_TRUE(engine::Debug::History().empty());
}

TEST_F(PreferenceStoreTest, RowsHoldTheKindAndTheMatchingSqlType) {
  PreferenceStore store(m_File);
  store.SetInt("a", 7);
  // 0.5 is exact in binary, so its text form in the row is short and certain.
  store.SetFloat("b", 0.5f);
  store.SetString("c", "x");
  ASSERT_TRUE(store.Flush());
  EXPECT_EQ(StoredRows(m_File), (std::vector<std::string>{"a|int|integer|7", "b|float|real|0.5", "c|string|text|x"}));
}

// A flush appends to a write-ahead log and leaves no rollback journal behind, so a save
// is one write, not a journal made, synced and removed; another connection reads the
// flushed rows while the store is open, from the log.
TEST_F(PreferenceStoreTest, AFlushGoesToTheWriteAheadLog) {
  PreferenceStore store(m_File);
  store.SetInt("moves", 1);
  ASSERT_TRUE(store.Flush());
  store.SetInt("moves", 2);
  ASSERT_TRUE(store.Flush());
  EXPECT_FALSE(std::filesystem::exists(m_Folder / "prefs.sqlite-journal"));
  // Looked for while the store is still open, because SQLite normally removes the log when the
  // last connection closes.
  EXPECT_TRUE(std::filesystem::exists(m_Folder / "prefs.sqlite-wal"));
  EXPECT_EQ(StoredRows(m_File), (std::vector<std::string>{"moves|int|integer|2"}));
}

// A key saved move after move keeps its place in memory between flushes: each change is
// still written once, whatever its kind or length, and a flush with nothing new writes
// nothing.
TEST_F(PreferenceStoreTest, AKeySavedAgainAfterAFlushIsWrittenAgain) {
  PreferenceStore store(m_File);
  const std::string longer(300, 'x');
  struct Step {
    std::function<void(PreferenceStore&)> set;
    std::vector<std::string> rows;
  };
  // The steps run on one store and build on each other: the value changes kind, grows to 300
  // characters, shrinks, is deleted and comes back. Bytes left over from the longer text would
  // show in the row after it.
  const std::vector<Step> steps = {
      {[](PreferenceStore& s) { s.SetInt("a", 1); }, {"a|int|integer|1"}},
      {[&](PreferenceStore& s) { s.SetString("a", longer); }, {"a|string|text|" + longer}},
      {[](PreferenceStore& s) { s.SetString("a", "short"); }, {"a|string|text|short"}},
      {[](PreferenceStore& s) { s.DeleteKey("a"); }, {}},
      {[](PreferenceStore& s) { s.SetString("a", "back"); }, {"a|string|text|back"}},
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE("step " + std::to_string(i));
    steps[i].set(store);
    // A delete counts as a pending change just as a set does.
    EXPECT_TRUE(store.HasUnflushedChanges());
    ASSERT_TRUE(store.Flush());
    EXPECT_FALSE(store.HasUnflushedChanges());
    EXPECT_EQ(StoredRows(m_File), steps[i].rows);
  }
}

TEST_F(PreferenceStoreTest, AGetOfAnotherKindOrAMissingKeyAnswersTheDefault) {
  PreferenceStore store(m_File);
  store.SetInt("n", 3);
  store.SetString("s", "3");
  store.SetFloat("f", 3.0f);
  // Kinds are not converted into each other: neither the text "3" nor the float 3.0 is read as the
  // int 3.
  EXPECT_EQ(store.GetInt("s", -9), -9);
  EXPECT_EQ(store.GetInt("f", -9), -9);
  EXPECT_EQ(store.GetFloat("n", -9.0f), -9.0f);
  EXPECT_EQ(store.GetString("n", "d"), "d");
  EXPECT_EQ(store.GetInt("missing", 7), 7);
  EXPECT_FALSE(store.HasKey("missing"));
  EXPECT_TRUE(store.HasKey("n"));
  // A set of another kind replaces the kind too.
  store.SetString("n", "now text");
  EXPECT_EQ(store.GetInt("n", -1), -1);
  EXPECT_EQ(store.GetString("n"), "now text");
}

TEST_F(PreferenceStoreTest, ChangesNotFlushedAreNotOnDisk) {
  {
    PreferenceStore store(m_File);
    store.SetInt("kept", 1);
    ASSERT_TRUE(store.Flush());
    // The store is destroyed with these two changes pending, and its destructor does not write
    // them.
    store.SetInt("kept", 2);
    store.SetInt("lost", 3);
    EXPECT_TRUE(store.HasUnflushedChanges());
  }
  PreferenceStore store(m_File);
  EXPECT_EQ(store.GetInt("kept"), 1);
  EXPECT_FALSE(store.HasKey("lost"));
  // Loading rows from the file does not count as a change.
  EXPECT_FALSE(store.HasUnflushedChanges());
}

TEST_F(PreferenceStoreTest, DeletesReachTheDiskWithTheNextFlush) {
  {
    PreferenceStore store(m_File);
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    store.SetInt("c", 3);
    ASSERT_TRUE(store.Flush());
    store.DeleteKey("b");
    // Deleting a key that was never stored must not make the flush fail.
    store.DeleteKey("never-there");
    ASSERT_TRUE(store.Flush());
  }
  EXPECT_EQ(StoredRows(m_File), (std::vector<std::string>{"a|int|integer|1", "c|int|integer|3"}));
  {
    PreferenceStore store(m_File);
    // Done on a reopened store, so the rows to be removed come from the file rather than from sets
    // made in this session. The memory forgets them at once, the disk with the flush.
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("a"));
    // Set after the delete-all: the only row left once flushed.
    store.SetString("after", "x");
    ASSERT_TRUE(store.Flush());
  }
  EXPECT_EQ(StoredRows(m_File), (std::vector<std::string>{"after|string|text|x"}));
}

TEST_F(PreferenceStoreTest, AFlushIsOneTransaction) {
  {
    // The first flush creates the prefs table, which has to exist before a trigger can be put on
    // it.
    PreferenceStore store(m_File);
    store.SetInt("a", 1);
    ASSERT_TRUE(store.Flush());
  }
  // A trigger that refuses one key part-way through the flush's writes.
  RunSql(m_File,
         "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'm' "
         "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
  PreferenceStore store(m_File);
  // The keys lie on both sides of the refused "m": written in key order, "a" goes before the
  // failure and "z" would come after it. The old value 1 must survive.
  store.SetInt("a", 2);
  store.SetInt("m", 3);
  store.SetInt("z", 4);
  engine::Debug::ClearHistory();
  EXPECT_FALSE(store.Flush());
  ASSERT_EQ(engine::Debug::History().size(), 1u);
  EXPECT_NE(engine::Debug::History()[0].find("refused"), std::string::npos) << engine::Debug::History()[0];
  // Nothing of the refused flush is on disk, not even the writes before the refused one.
  EXPECT_EQ(StoredRows(m_File), (std::vector<std::string>{"a|int|integer|1"}));
  // The changes are kept and the next flush writes all of them.
  EXPECT_TRUE(store.HasUnflushedChanges());
  // Memory keeps the new value although the disk still holds the old one.
  EXPECT_EQ(store.GetInt("a"), 2);
  RunSql(m_File, "DROP TRIGGER refuse");
  EXPECT_TRUE(store.Flush());
  EXPECT_EQ(StoredRows(m_File), (std::vector<std::string>{"a|int|integer|2", "m|int|integer|3", "z|int|integer|4"}));
}

TEST_F(PreferenceStoreTest, FailingFlushesAreLoggedOncePerReasonAndOnceWhenTheyWorkAgain) {
  {
    PreferenceStore store(m_File);
    store.SetInt("a", 1);
    ASSERT_TRUE(store.Flush());
  }
  // Row "a" exists already, so a new value reaches it as an update and meets this trigger.
  RunSql(m_File, "CREATE TRIGGER refuse BEFORE UPDATE ON prefs BEGIN SELECT RAISE(ABORT, 'disk full'); END;");
  PreferenceStore store(m_File);
  engine::Debug::ClearHistory();
  // A failed flush leaves its change pending, so all hundred attempts reach the trigger; they
  // share one reason and therefore one log line.
  for (int move = 0; move < 100; ++move) {
    store.SetInt("a", move);
    EXPECT_FALSE(store.Flush());
  }
  EXPECT_EQ(store.SaveProblem(), "disk full");
  ASSERT_EQ(engine::Debug::History().size(), 1u);
  EXPECT_NE(engine::Debug::History()[0].find("disk full"), std::string::npos) << engine::Debug::History()[0];

  RunSql(m_File,
         "DROP TRIGGER refuse; CREATE TRIGGER refuse BEFORE UPDATE ON prefs "
         "BEGIN SELECT RAISE(ABORT, 'read-only'); END;");
  // No new set is needed, because the last change is still waiting. A different reason earns one
  // more line, however often it repeats.
  for (int move = 0; move < 3; ++move) EXPECT_FALSE(store.Flush());
  ASSERT_EQ(engine::Debug::History().size(), 2u);
  EXPECT_NE(engine::Debug::History()[1].find("read-only"), std::string::npos) << engine::Debug::History()[1];

  RunSql(m_File, "DROP TRIGGER refuse");
  EXPECT_TRUE(store.Flush());
  EXPECT_TRUE(store.SaveProblem().empty());
  // The first success after the failures adds the third and last line; the ordinary flush that
  // follows stays silent.
  ASSERT_EQ(engine::Debug::History().size(), 3u);
  EXPECT_NE(engine::Debug::History()[2].find("written again"), std::string::npos) << engine::Debug::History()[2];
  store.SetInt("a", 7);
  EXPECT_TRUE(store.Flush());
  EXPECT_EQ(engine::Debug::History().size(), 3u);
  EXPECT_EQ(StoredRows(m_File), (std::vector<std::string>{"a|int|integer|7"}));
}

struct BrokenFileCase {
  // Used as the last part of the test's name, so it may hold only letters, digits and underscores.
  const char* name;
  // Makes the file at the given path.
  void (*make)(const std::filesystem::path&);
};

// The stream is a temporary that closes at the end of the statement, so the bytes are in the file
// when the function returns.
void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

// Joins the temporary folder of the base fixture with one way of making a bad file.
class PreferenceStoreBrokenFileTest : public PreferenceStoreTest,
                                      public ::testing::WithParamInterface<BrokenFileCase> {};

TEST_P(PreferenceStoreBrokenFileTest, IsMovedAsideWithOneLogLineAndAFreshStoreIsUsed) {
  GetParam().make(m_File);
  // Measured before the store opens; compared later with the file set aside, to show that it was
  // moved whole.
  const auto originalSize = std::filesystem::file_size(m_File);
  engine::Debug::ClearHistory();
  {
    PreferenceStore store(m_File);
    ASSERT_EQ(engine::Debug::History().size(), 1u);
    EXPECT_NE(engine::Debug::History()[0].find("moved aside"), std::string::npos) << engine::Debug::History()[0];
    // The fresh store takes over the original path, so later runs find it there.
    EXPECT_EQ(store.File(), m_File);
    EXPECT_FALSE(store.HasKey("a"));
    store.SetInt("fresh", 5);
    EXPECT_TRUE(store.Flush());
  }
  const auto aside = AsideFiles(m_Folder.Path());
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(std::filesystem::file_size(aside[0]), originalSize);
  engine::Debug::ClearHistory();
  // The replacement is a sound store: a second opening finds the value and has nothing to log.
  PreferenceStore reopened(m_File);
  EXPECT_EQ(reopened.GetInt("fresh"), 5);
  EXPECT_TRUE(engine::Debug::History().empty());
}

// The cases go from plainly foreign to nearly right: no SQLite file at all, a proper header with
// noise after it, a database without a prefs table, a prefs table without the kind column, and a
// real store cut short.
INSTANTIATE_TEST_SUITE_P(
    Files, PreferenceStoreBrokenFileTest,
    ::testing::Values(
        BrokenFileCase{"text", [](const std::filesystem::path& f) { WriteBytes(f, "{\"not\": \"a database\"}\n"); }},
        BrokenFileCase{"sqliteHeaderThenNoise",
                       [](const std::filesystem::path& f) {
                         // The length 16 includes the zero byte that ends the header text; with
                         // 4080 bytes of noise the file has 4096.
                         WriteBytes(f, std::string("SQLite format 3\0", 16) + std::string(4080, '\x5a'));
                       }},
        BrokenFileCase{"otherDatabase", [](const std::filesystem::path& f) { RunSql(f, "CREATE TABLE scores(x)"); }},
        BrokenFileCase{"prefsOfAnotherLayout",
                       [](const std::filesystem::path& f) { RunSql(f, "CREATE TABLE prefs(key TEXT, value TEXT)"); }},
        BrokenFileCase{"truncatedStore",
                       [](const std::filesystem::path& f) {
                         {
                           // The inner scope closes the store before the cut, which lets SQLite
                           // bring the log into the main file first.
                           PreferenceStore store(f);
                           for (int i = 0; i < 400; ++i) store.SetString("a" + std::to_string(i), std::string(64, 'v'));
                           store.Flush();
                         }
                         // Half of a whole number of pages is a multiple of half a page, so the
                         // extra 100 bytes put the cut inside a page: ten pages of 4096 bytes
                         // would be cut at 20580.
                         std::filesystem::resize_file(f, std::filesystem::file_size(f) / 2 + 100);
                       }}),
    [](const ::testing::TestParamInfo<BrokenFileCase>& info) { return std::string(info.param.name); });

// A store file that cannot be opened for a reason of the system's, not of its own: it may
// hold the player's progress, so it is neither moved nor changed.
struct UnopenableFileCase {
  const char* name;
  // Makes the file at the given path; what it answers is kept until the store is opened.
  std::shared_ptr<void> (*make)(const std::filesystem::path&);
};

// The store is closed on return, so its own connection does not stand in the way of the obstacle
// set up next. The test looks for the 580 afterwards.
void MakeStoreWithProgress(const std::filesystem::path& file) {
  PreferenceStore store(file);
  store.SetInt("stars", 580);
  ASSERT_TRUE(store.Flush());
}

class PreferenceStoreUnopenableFileTest : public PreferenceStoreTest,
                                          public ::testing::WithParamInterface<UnopenableFileCase> {};

TEST_P(PreferenceStoreUnopenableFileTest, IsLeftUntouchedAndTheStoreRunsInMemoryWithOneLogLine) {
  // The obstacle lasts as long as this pointer, whose deleter takes it away. Null means the
  // obstacle could not be set up, and the test is skipped.
  std::shared_ptr<void> hold = GetParam().make(m_File);
  if (!hold) GTEST_SKIP() << "this case cannot be made here";
  // Only the type is read, which needs no right to read the file itself.
  const auto before = std::filesystem::status(m_File).type();
  engine::Debug::ClearHistory();
  {
    PreferenceStore store(m_File);
    ASSERT_EQ(engine::Debug::History().size(), 1u);
    EXPECT_NE(engine::Debug::History()[0].find("left untouched"), std::string::npos) << engine::Debug::History()[0];
    // An empty path marks a store without a file: sets and gets work, but Flush must answer false
    // rather than pretend to have saved.
    EXPECT_TRUE(store.File().empty());
    store.SetInt("stars", 1);
    EXPECT_EQ(store.GetInt("stars"), 1);
    EXPECT_FALSE(store.Flush());
  }
  // The lock or the missing permission has to go before StoredRows can read the file.
  hold.reset();
  EXPECT_TRUE(AsideFiles(m_Folder.Path()).empty());
  EXPECT_EQ(std::filesystem::status(m_File).type(), before);
  // In the folder case there are no rows to compare.
  if (before == std::filesystem::file_type::regular) {
    EXPECT_EQ(StoredRows(m_File), (std::vector<std::string>{"stars|int|integer|580"}));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, PreferenceStoreUnopenableFileTest,
    ::testing::Values(UnopenableFileCase{"folderInTheWay",
                                         [](const std::filesystem::path& f) -> std::shared_ptr<void> {
                                           std::filesystem::create_directory(f);
                                           // With something inside, the folder could not be
                                           // quietly removed as an empty one.
                                           WriteBytes(f / "inside", "kept");
                                           // There is nothing to undo here; the int only makes the
                                           // pointer non-null, so that the test is not skipped.
                                           return std::make_shared<int>(0);
                                         }},
                      UnopenableFileCase{"lockedByAnotherProgram",
                                         [](const std::filesystem::path& f) -> std::shared_ptr<void> {
                                           // Made before the lock is taken, since the store has to
                                           // open the file itself.
                                           MakeStoreWithProgress(f);
                                           sqlite3* other = nullptr;
                                           sqlite3_open(f.c_str(), &other);
                                           // With a write-ahead log a writer does not keep readers
                                           // out; a program that locks the file for itself does.
                                           sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE",
                                                        nullptr, nullptr, nullptr);
                                           // The other connection is the held object: its deleter
                                           // ends the transaction and closes it, which frees the
                                           // file.
                                           return std::shared_ptr<void>(other, [](void* d) {
                                             sqlite3_exec(static_cast<sqlite3*>(d), "ROLLBACK", nullptr, nullptr,
                                                          nullptr);
                                             sqlite3_close(static_cast<sqlite3*>(d));
                                           });
                                         }},
                      UnopenableFileCase{"unreadable",
                                         [](const std::filesystem::path& f) -> std::shared_ptr<void> {
                                           MakeStoreWithProgress(f);
                                           std::filesystem::permissions(f, std::filesystem::perms::none);
                                           // The superuser reads any file, so there is nothing to show.
                                           if (std::ifstream(f).good()) return nullptr;
                                           // The path is captured by value because the deleter
                                           // runs after this function has returned. A custom
                                           // deleter replaces the usual one, so it also has to
                                           // delete the int.
                                           return std::shared_ptr<void>(new int(0), [f](int* p) {
                                             std::filesystem::permissions(f, std::filesystem::perms::owner_all);
                                             delete p;
                                           });
                                         }}),
    [](const ::testing::TestParamInfo<UnopenableFileCase>& info) { return std::string(info.param.name); });

TEST_F(PreferenceStoreTest, AnEmptyFileIsAFreshStoreAndNothingIsMovedAside) {
  // SQLite treats a file of zero length as a new, empty database, so this is not a broken store.
  WriteBytes(m_File, "");
  PreferenceStore store(m_File);
  store.SetInt("a", 1);
  EXPECT_TRUE(store.Flush());
  EXPECT_TRUE(AsideFiles(m_Folder.Path()).empty());
  EXPECT_TRUE(engine::Debug::History().empty());
}

TEST_F(PreferenceStoreTest, RowsWhoseValueDoesNotMatchTheirKindReadAsMissing) {
  {
    PreferenceStore store(m_File);
    store.SetInt("good", 1);
    ASSERT_TRUE(store.Flush());
  }
  // The first value is text under the kind int; 4294967296 is 2 to the 32nd, too big for 32 bits
  // and 0 if merely cut down; the third row has a kind the store does not write.
  RunSql(m_File,
         "INSERT INTO prefs VALUES('textAsInt', 'int', 'seven'), ('tooBig', 'int', 4294967296), "
         "('oddKind', 'blob', 1), (5, 'int', 5)");
  engine::Debug::ClearHistory();
  PreferenceStore store(m_File);
  EXPECT_EQ(store.GetInt("good"), 1);
  EXPECT_EQ(store.GetInt("textAsInt", -1), -1);
  EXPECT_EQ(store.GetInt("tooBig", -1), -1);
  EXPECT_FALSE(store.HasKey("oddKind"));
  // One line covers the whole load, not one line per odd row.
  EXPECT_EQ(engine::Debug::History().size(), 1u);
  // A later set of such a key replaces the row.
  store.SetInt("tooBig", 2);
  ASSERT_TRUE(store.Flush());
  PreferenceStore reopened(m_File);
  EXPECT_EQ(reopened.GetInt("tooBig"), 2);
}

TEST_F(PreferenceStoreTest, CreatesTheMissingFolder) {
  // Two folder levels are missing, not just the last.
  const auto nested = m_Folder / "a" / "b" / "prefs.sqlite";
  PreferenceStore store(nested);
  store.SetInt("a", 1);
  EXPECT_TRUE(store.Flush());
  EXPECT_TRUE(std::filesystem::is_regular_file(nested));
}

TEST_F(PreferenceStoreTest, AFileThatCannotBeCreatedLeavesAStoreInMemoryThatSaysItCannotFlush) {
  WriteBytes(m_Folder / "blocker", "a file where a folder should be");
  // A regular file stands where the parent folder should be, so no folder can be made there.
  PreferenceStore store(m_Folder / "blocker" / "prefs.sqlite");
  EXPECT_EQ(engine::Debug::History().size(), 1u);
  EXPECT_TRUE(store.File().empty());
  store.SetInt("a", 1);
  EXPECT_EQ(store.GetInt("a"), 1);
  // Cleared so that the line counted below is the flush's own, not the one from opening.
  engine::Debug::ClearHistory();
  EXPECT_FALSE(store.Flush());
  EXPECT_EQ(engine::Debug::History().size(), 1u);
}

TEST_F(PreferenceStoreTest, TheDefaultStoreIsTheOneOpenedLast) {
  PreferenceStore& first = PreferenceStore::OpenDefault(m_File);
  first.SetInt("a", 1);
  ASSERT_TRUE(first.Flush());
  PreferenceStore& second = PreferenceStore::OpenDefault(m_Folder / "other.sqlite");
  // Comparing addresses shows that Default hands out the very store opened last, not another one
  // on the same file.
  EXPECT_EQ(&PreferenceStore::Default(), &second);
  EXPECT_FALSE(PreferenceStore::Default().HasKey("a"));
  // Opening the first file again brings its flushed value back from disk.
  PreferenceStore::OpenDefault(m_File);
  EXPECT_EQ(PreferenceStore::Default().GetInt("a"), 1);
  // The default store belongs to the whole program, so it is closed here rather than left open on
  // this test's file.
  PreferenceStore::CloseDefault();
}

TEST_F(PreferenceStoreTest, WithNoneOpenedTheDefaultIsTheDataFolderFile) {
  const std::filesystem::path previous = engine::DataFolder::Path();
  engine::DataFolder::SetOverride(m_Folder / "data");
  // Drops a default left open earlier; otherwise the next call would answer with that one and the
  // new data folder would not be consulted.
  PreferenceStore::CloseDefault();
  EXPECT_EQ(PreferenceStore::Default().File(), m_Folder / "data" / "prefs.sqlite");
  // Closed before the old override returns, so that no later user of the default keeps writing to
  // this test's folder.
  PreferenceStore::CloseDefault();
  engine::DataFolder::SetOverride(previous);
  EXPECT_TRUE(engine::Debug::History().empty());
}

}  // namespace
