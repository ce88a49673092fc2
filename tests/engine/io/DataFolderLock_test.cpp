/*
 * Checks that a folder has one DataFolderLock holder at a time and that a lock file that cannot be
 * opened is told apart from one held by someone else. Acquire answers Held, Taken or Unavailable,
 * and held() and error() must agree with that answer.
 */
#include "engine/io/DataFolderLock.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "support/TempFolder.h"

namespace {

using engine::DataFolderLock;

// Both locks live in one process, so the guard has to tell two objects apart, not just two
// programs.
TEST(DataFolderLock, OneHolderPerFolderUntilItLetsGo) {
  const testsupport::TempFolder folder;
  DataFolderLock first;
  DataFolderLock second;
  EXPECT_EQ(first.Acquire(folder.Path()), DataFolderLock::Result::Held);
  EXPECT_EQ(second.Acquire(folder.Path()), DataFolderLock::Result::Taken);
  EXPECT_FALSE(second.held());
  first.Release();
  EXPECT_EQ(second.Acquire(folder.Path()), DataFolderLock::Result::Held);
}

// Whatever stands in the lock file's place in a folder that can be written, the answer is
// that the folder cannot be guarded, never that the game may go on without a guard.
TEST(DataFolderLock, AWritableFolderWhoseLockFileCannotBeOpenedIsUnavailable) {
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path& lock)> plant;
    const char* reason;
  };
  // The reasons are the system's texts for EISDIR and ELOOP. A symlink gives ELOOP even when its
  // target exists, as an open that refuses to follow links does.
  const std::vector<Case> cases = {
      {"a folder", [](const std::filesystem::path& lock) { std::filesystem::create_directory(lock); },
       "Is a directory"},
      {"a dangling symlink",
       [](const std::filesystem::path& lock) { std::filesystem::create_symlink(lock.parent_path() / "gone", lock); },
       "Too many levels of symbolic links"},
      {"a symlink to a file",
       [](const std::filesystem::path& lock) {
         std::ofstream(lock.parent_path() / "elsewhere") << "x";
         std::filesystem::create_symlink(lock.parent_path() / "elsewhere", lock);
       },
       "Too many levels of symbolic links"},
  };
  for (const Case& c : cases) {
    const testsupport::TempFolder folder;
    const std::filesystem::path lock = folder.Path() / DataFolderLock::kLockFileName;
    // The obstacle has to stand before Acquire, which would otherwise create its own file.
    c.plant(lock);
    DataFolderLock guard;
    EXPECT_EQ(guard.Acquire(folder.Path()), DataFolderLock::Result::Unavailable) << c.what;
    EXPECT_FALSE(guard.held()) << c.what;
    EXPECT_EQ(guard.error(), lock.string() + ": " + c.reason) << c.what;
  }
}

}  // namespace
