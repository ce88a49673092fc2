#include "engine/render/ImageEncoder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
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
