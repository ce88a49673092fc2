#include "engine/render/ImageEncoder.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

// stb_image_write rather than SDL_image, as ImageDecoder reads with stb_image.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace engine {
namespace {

// The PNG is made in memory first and the file written here, where every step is
// checked.
bool EncodePng(const Image& image, std::vector<std::uint8_t>& png, std::string& error) {
  std::vector<std::uint8_t> rgba(image.pixels.size() * 4);
  std::uint8_t* p = rgba.data();
  for (const std::uint32_t pixel : image.pixels) {
    *p++ = static_cast<std::uint8_t>(pixel >> 16);
    *p++ = static_cast<std::uint8_t>(pixel >> 8);
    *p++ = static_cast<std::uint8_t>(pixel);
    *p++ = static_cast<std::uint8_t>(pixel >> 24);
  }
  int length = 0;
  const std::unique_ptr<unsigned char, void (*)(void*)> encoded(
      stbi_write_png_to_mem(rgba.data(), image.width * 4, image.width, image.height, 4, &length), std::free);
  if (!encoded || length <= 0) {
    error = "the picture could not be encoded as PNG";
    return false;
  }
  png.assign(encoded.get(), encoded.get() + length);
  return true;
}

std::string SystemError(const std::string& what, int code) { return what + ": " + std::strerror(code); }

bool WriteAll(int descriptor, const std::vector<std::uint8_t>& bytes, std::string& error) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t got = ::write(descriptor, bytes.data() + written, bytes.size() - written);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      error = SystemError("write", got < 0 ? errno : ENOSPC);
      return false;
    }
    written += static_cast<std::size_t>(got);
  }
  return true;
}

// Closes the descriptor, checked: a deferred write error shows only here.
bool CloseChecked(int descriptor, bool ok, std::string& error) {
  if (::close(descriptor) != 0 && ok) {
    error = SystemError("close", errno);
    return false;
  }
  return ok;
}

// A temporary file beside the target, renamed over it once it is whole: a full disk or a
// crash leaves the old picture or none, never a truncated one.
bool ReplaceRegularFile(const std::vector<std::uint8_t>& png, const std::filesystem::path& file, std::string& error) {
  std::filesystem::path temporary = file;
  temporary += ".tmp-" + std::to_string(::getpid());
  const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (descriptor < 0) {
    error = SystemError("cannot create " + temporary.string(), errno);
    return false;
  }
  bool ok = WriteAll(descriptor, png, error);
  if (ok && ::fsync(descriptor) != 0) {
    error = SystemError("fsync", errno);
    ok = false;
  }
  ok = CloseChecked(descriptor, ok, error);
  if (ok && ::rename(temporary.c_str(), file.c_str()) != 0) {
    error = SystemError("rename", errno);
    ok = false;
  }
  if (!ok) ::unlink(temporary.c_str());
  return ok;
}

// A pipe whose reader goes away mid-picture raises SIGPIPE, which would end the game: while
// this is held the write fails with EPIPE instead, and the signal it raised is taken back.
class PipeSignalHold {
 public:
  PipeSignalHold() {
    sigemptyset(&m_Pipe);
    sigaddset(&m_Pipe, SIGPIPE);
    sigset_t pending;
    sigpending(&pending);
    m_WasPending = sigismember(&pending, SIGPIPE) == 1;
    pthread_sigmask(SIG_BLOCK, &m_Pipe, &m_Before);
  }
  ~PipeSignalHold() {
    if (!m_WasPending) {
      const timespec now{};
      while (sigtimedwait(&m_Pipe, nullptr, &now) > 0) {
      }
    }
    pthread_sigmask(SIG_SETMASK, &m_Before, nullptr);
  }
  PipeSignalHold(const PipeSignalHold&) = delete;
  PipeSignalHold& operator=(const PipeSignalHold&) = delete;

 private:
  sigset_t m_Pipe{};
  sigset_t m_Before{};
  bool m_WasPending = false;
};

// Anything else (a device, a pipe, a folder, a symlink) is written through, never
// replaced: a rename would put a plain file in the place of a device node or a link. A
// pipe without a reader fails at once instead of waiting for one.
bool WriteInPlace(const std::vector<std::uint8_t>& png, const std::filesystem::path& file, std::string& error) {
  const int descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0644);
  if (descriptor < 0) {
    error = SystemError("cannot open " + file.string(), errno);
    return false;
  }
  const int flags = ::fcntl(descriptor, F_GETFL);
  if (flags >= 0) ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK);
  bool ok = false;
  {
    const PipeSignalHold hold;
    ok = WriteAll(descriptor, png, error);
  }
  struct stat opened {};
  if (ok && ::fstat(descriptor, &opened) == 0 && S_ISREG(opened.st_mode) && ::fsync(descriptor) != 0) {
    error = SystemError("fsync", errno);
    ok = false;
  }
  return CloseChecked(descriptor, ok, error);
}

}  // namespace

bool ImageEncoder::SavePng(const Image& image, const std::filesystem::path& file, std::string& error) {
  if (image.Empty()) {
    error = "there is no picture to write";
    return false;
  }
  std::vector<std::uint8_t> png;
  if (!EncodePng(image, png, error)) return false;

  struct stat target {};
  if (::lstat(file.c_str(), &target) != 0) {
    if (errno == ENOENT) return ReplaceRegularFile(png, file, error);
    error = SystemError("cannot write " + file.string(), errno);
    return false;
  }
  if (S_ISREG(target.st_mode)) return ReplaceRegularFile(png, file, error);
  return WriteInPlace(png, file, error);
}

}  // namespace engine
