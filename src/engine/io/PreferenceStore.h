#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/io/PreferenceFile.h"

namespace engine {

// The game's key-value preferences: integer, float and string values under string keys,
// kept in one file (on the desktop an SQLite file, table prefs(key, kind, value); in the
// browser an item of the page's localStorage: PreferenceFile).
//
// The whole store is read into memory when it is opened; gets and sets work on memory
// only, and Flush writes every change made since the last flush at once: a crash or a
// kill at any moment leaves either the state of the last flush or the one before it.
//
// A file that is not a store (not a database, corrupt, another layout) is moved aside (to
// <file>.broken-<unix time>) with one error line in the log, and a fresh store is used:
// a damaged file never stops the game. Any other failure to open (permissions, a failing
// or full disk, a lock held elsewhere, a browser that refuses the page its storage)
// leaves the file untouched, as it may hold the player's progress: the store then lives
// in memory only, said in one log line.
class PreferenceStore {
 public:
  // A store in memory only, for tests and as a last resort: Flush cannot keep its changes
  // and says so.
  PreferenceStore();
  // Opens or creates the store file, and its folder when missing.
  explicit PreferenceStore(const std::filesystem::path& file);
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // The process-wide store that the game's data services use. Opening it again replaces
  // it without flushing the old one, so callers reach it through Default() each time
  // instead of keeping the reference.
  static PreferenceStore& OpenDefault(const std::filesystem::path& file);
  // The store opened by OpenDefault; when none was, the data folder's prefs.sqlite is
  // opened on this first use (a store in memory only when that folder cannot be made).
  static PreferenceStore& Default();
  // Forgets the default store without flushing it, so that the next Default() opens the
  // data folder's file again (a test that opened a store of its own puts it back so).
  static void CloseDefault();

  // A get answers the default when the key is missing or holds a value of another kind.
  void SetInt(std::string_view key, std::int32_t value);
  std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
  // Floats are kept as doubles, which hold every float exactly. A NaN is kept as NULL
  // (SQLite and JSON have no NaN), and a float entry of NULL reads as NaN.
  void SetFloat(std::string_view key, float value);
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  void SetString(std::string_view key, std::string_view value);
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes the changes since the last flush. False when they could not be written; they
  // are then kept and the next flush tries again. The log has one line when flushes start
  // failing, one when the reason changes and one when they work again.
  bool Flush();
  // Why the last flush failed; empty when it worked (or none failed yet).
  const std::string& SaveProblem() const;

  // Empty for a store in memory only.
  const std::filesystem::path& File() const;
  bool HasUnflushedChanges() const;

 private:
  void MarkChanged(std::string_view key);
  // After a flush: nothing waits to be written.
  void ForgetChanges();
  void ReportSaveProblem(const std::string& reason);

  std::filesystem::path m_File;
  PreferenceFile::Values m_Values;
  // None for a store in memory only.
  std::unique_ptr<PreferenceFile> m_Stored;
  PreferenceFile::Changes m_Changed;
  std::size_t m_Unflushed = 0;
  bool m_ClearStored = false;
  std::string m_SaveProblem;
};

}  // namespace engine
