#include "engine/io/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

// The store writes its journal beside itself, so a folder that takes no new file takes no
// save either; access() answers for the read-only mount as well as for the permissions.
bool CanWriteIn(const std::filesystem::path& folder) { return ::access(folder.c_str(), W_OK) == 0; }

}  // namespace

DataFolderLock::~DataFolderLock() { Release(); }

DataFolderLock::Result DataFolderLock::Acquire(const std::filesystem::path& folder) {
  Release();
  m_Error.clear();
  const std::filesystem::path file = folder / kLockFileName;
  int descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  // A lock file made by an earlier run can still be locked through a descriptor opened
  // for reading, as in a folder that has become read-only since.
  if (descriptor < 0 && (errno == EACCES || errno == EROFS)) descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) {
    m_Error = file.string() + ": " + std::strerror(errno);
    return CanWriteIn(folder) ? Result::Unavailable : Result::ReadOnly;
  }
  int locked = 0;
  do {
    locked = ::flock(descriptor, LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  if (locked != 0) {
    const int reason = errno;
    ::close(descriptor);
    if (reason == EWOULDBLOCK) return Result::Taken;
    m_Error = file.string() + ": " + std::strerror(reason);
    return CanWriteIn(folder) ? Result::Unavailable : Result::ReadOnly;
  }
  m_Descriptor = descriptor;
  return Result::Held;
}

void DataFolderLock::Release() {
  if (m_Descriptor < 0) return;
  // Closing the last descriptor of the open file drops the lock.
  ::close(m_Descriptor);
  m_Descriptor = -1;
}

}  // namespace engine
