#include "engine/io/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

class Descriptor {
 public:
  explicit Descriptor(int descriptor) : m_Descriptor(descriptor) {}
  ~Descriptor() {
    if (m_Descriptor >= 0) ::close(m_Descriptor);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return m_Descriptor; }

 private:
  int m_Descriptor;
};

}  // namespace

std::optional<std::string> TextFile::Read(const std::filesystem::path& path, std::string& error) {
  // O_NONBLOCK keeps the open of a pipe with no writer from waiting for one; the file kind
  // is checked on what was opened, so nothing can be swapped in between.
  const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (file.get() < 0) {
    error = path.string() + ": cannot open the file";
    return std::nullopt;
  }
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) {
    error = path.string() + ": cannot read the file (" + std::strerror(errno) + ")";
    return std::nullopt;
  }
  if (!S_ISREG(info.st_mode)) {
    error = path.string() + ": not a regular file";
    return std::nullopt;
  }
  if (static_cast<std::uintmax_t>(info.st_size) > kMaxBytes) {
    error = path.string() + ": larger than " + std::to_string(kMaxBytes >> 20) + " MiB";
    return std::nullopt;
  }
  std::string text;
  text.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      error = path.string() + ": cannot read the file (" + std::strerror(errno) + ")";
      return std::nullopt;
    }
    // A file that grows while it is read is held to the same limit.
    if (text.size() + static_cast<std::size_t>(got) > kMaxBytes) {
      error = path.string() + ": larger than " + std::to_string(kMaxBytes >> 20) + " MiB";
      return std::nullopt;
    }
    text.append(buffer, static_cast<std::size_t>(got));
  }
  return text;
}

}  // namespace engine
