#pragma once
#include <filesystem>
#include <string>

namespace engine {

// One running game per data folder. The store reads everything when it opens and writes
// its own copy back on each save, so a second game on the same folder would overwrite the
// first one's progress at its next save: the game holds an advisory lock (flock) on a file
// in the folder for as long as it runs, and a second start finds it taken. The kernel
// drops the lock when the process ends, however it ends, so a crash never leaves the
// folder locked.
class DataFolderLock {
 public:
  static constexpr const char* kLockFileName = "numrise.lock";

  enum class Result {
    // This process holds the folder now.
    Held,
    // Another process holds it.
    Taken,
    // No lock can be taken, and nothing can be written in the folder either (a read-only
    // folder or disk without a lock file): two games there cannot overwrite each other,
    // so a game may run without the guard. The reason is in error().
    ReadOnly,
    // No lock can be taken although the folder can be written (a folder or a symlink in
    // the lock file's place, a filesystem without locks): a game there would run
    // unguarded beside another one, so it must not start. The reason is in error().
    Unavailable,
  };

  DataFolderLock() = default;
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  // Tries once, without waiting.
  Result Acquire(const std::filesystem::path& folder);
  void Release();

  bool held() const { return m_Descriptor >= 0; }
  const std::string& error() const { return m_Error; }

 private:
  int m_Descriptor = -1;
  std::string m_Error;
};

}  // namespace engine
