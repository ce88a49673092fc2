/*
 * Maps a regular, non-empty file for reading and hands the mapping to an object whose destructor
 * unmaps it. Open checks the descriptor it has opened, not the path, and builds the object only
 * once mmap has succeeded, so the destructor needs no check of its own.
 */
#include "engine/io/desktop/MappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

std::unique_ptr<MappedFile> MappedFile::Open(const std::string& path, std::string& error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = path + ": " + std::strerror(errno);
    return nullptr;
  }
  struct stat info {};
  std::string why;
  if (::fstat(fd, &info) != 0)
    why = std::strerror(errno);
  else if (!S_ISREG(info.st_mode))
    why = "not a file";
  else if (info.st_size <= 0)
    why = "empty";
  if (!why.empty()) {
    error = path + ": " + why;
    ::close(fd);
    return nullptr;
  }
  const auto size = static_cast<std::size_t>(info.st_size);
  void* data = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
  // Kept before the close below, which may overwrite errno.
  const int mapError = errno;
  // The mapping holds the file by itself.
  ::close(fd);
  if (data == MAP_FAILED) {
    error = path + ": " + std::strerror(mapError);
    return nullptr;
  }
  return std::unique_ptr<MappedFile>(new MappedFile(data, size));
}

MappedFile::~MappedFile() { ::munmap(m_Data, m_Size); }

}  // namespace engine
