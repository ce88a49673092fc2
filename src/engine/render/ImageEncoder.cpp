#include "engine/render/ImageEncoder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace engine {
namespace {

// The PNG is made in memory first: SDL_image cannot say whether its own file writes
// reached the disk, so the file is written here, where every step is checked.
std::size_t WriteToBuffer(SDL_RWops* stream, const void* data, std::size_t size, std::size_t count) {
  auto* bytes = static_cast<std::vector<std::uint8_t>*>(stream->hidden.unknown.data1);
  const auto* from = static_cast<const std::uint8_t*>(data);
  bytes->insert(bytes->end(), from, from + size * count);
  return count;
}

Sint64 BufferSize(SDL_RWops* stream) {
  return static_cast<Sint64>(static_cast<std::vector<std::uint8_t>*>(stream->hidden.unknown.data1)->size());
}

Sint64 NoSeek(SDL_RWops*, Sint64, int) { return -1; }
std::size_t NoRead(SDL_RWops*, void*, std::size_t, std::size_t) { return 0; }
int KeepOpen(SDL_RWops*) { return 0; }

bool EncodePng(const Image& image, std::vector<std::uint8_t>& png, std::string& error) {
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(image.pixels.data()), image.width, image.height, 32,
                                         image.width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) {
    error = SDL_GetError();
    return false;
  }
  SDL_RWops stream{};
  stream.size = BufferSize;
  stream.seek = NoSeek;
  stream.read = NoRead;
  stream.write = WriteToBuffer;
  stream.close = KeepOpen;
  stream.type = SDL_RWOPS_UNKNOWN;
  stream.hidden.unknown.data1 = &png;
  const int rc = IMG_SavePNG_RW(surface, &stream, 0);
  SDL_FreeSurface(surface);
  if (rc != 0 || png.empty()) {
    error = IMG_GetError();
    return false;
  }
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

}  // namespace

bool ImageEncoder::SavePng(const Image& image, const std::filesystem::path& file, std::string& error) {
  if (image.Empty()) {
    error = "there is no picture to write";
    return false;
  }
  std::vector<std::uint8_t> png;
  if (!EncodePng(image, png, error)) return false;

  // A temporary file beside the target, renamed over it once it is whole: a full disk or
  // a crash leaves the old picture or none, never a truncated one.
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
  if (::close(descriptor) != 0 && ok) {
    error = SystemError("close", errno);
    ok = false;
  }
  if (ok && ::rename(temporary.c_str(), file.c_str()) != 0) {
    error = SystemError("rename", errno);
    ok = false;
  }
  if (!ok) ::unlink(temporary.c_str());
  return ok;
}

}  // namespace engine
