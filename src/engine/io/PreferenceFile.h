#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// Where a preference store keeps its entries between runs: the one part of the store that
// differs by platform (engine/io/desktop: an SQLite file; engine/io/web: an item of the
// page's localStorage). The store itself keeps the values in memory and decides when to
// write; this reads them once and writes the changes.
class PreferenceFile {
 public:
  using Value = std::variant<std::int32_t, float, std::string>;
  using Values = std::map<std::string, Value, std::less<>>;
  // Every key changed since the store opened, true while its change waits to be written:
  // a key stays once written, so that saving the same keys move after move makes nothing new.
  using Changes = std::map<std::string, bool, std::less<>>;

  // Opens the file and reads its entries into values. A file that is not a store is moved
  // aside and a fresh one used; when none can be used, Usable() is false, the log has said
  // why, and values is left empty.
  PreferenceFile(const std::filesystem::path& file, Values& values);
  // Closes the file: whatever the platform holds open for it is let go.
  ~PreferenceFile();
  PreferenceFile(const PreferenceFile&) = delete;
  PreferenceFile& operator=(const PreferenceFile&) = delete;

  bool Usable() const;
  // Why every save will fail, known since the file was opened (the log has said it); empty
  // when a save may work.
  const std::string& LastingProblem() const;
  // Writes the entries that changes marks as waiting, as they are in values (a key missing
  // there is removed), after removing every stored entry first when clearStored; all of it
  // or nothing. Why it failed, empty when it was written.
  std::string Write(const Values& values, const Changes& changes, bool clearStored);
  // The file as the log names it.
  std::string Name() const;

 private:
  // The platform's own handle, defined beside its implementation.
  struct Handle;
  std::unique_ptr<Handle> m_Handle;
};

}  // namespace engine
