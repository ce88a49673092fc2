#include "engine/render/ImageEncoder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "support/TempFolder.h"

namespace {

using engine::ImageEncoder;

// A picture of noise, which a PNG cannot squeeze below a few kilobytes.
engine::Image Noise() {
  engine::Image image(64, 64);
  std::uint32_t state = 12345;
  for (std::uint32_t& pixel : image.pixels) {
    state = state * 1664525u + 1013904223u;
    pixel = 0xff000000u | (state >> 8);
  }
  return image;
}

std::vector<std::string> Names(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  return names;
}

// Holds the process to a largest file size, as a nearly full disk would; a write past it
// fails with EFBIG instead of raising SIGXFSZ.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &m_Before);
    m_Handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = m_Before;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &m_Before);
    std::signal(SIGXFSZ, m_Handler);
  }

 private:
  rlimit m_Before{};
  void (*m_Handler)(int) = nullptr;
};

TEST(ImageEncoderTest, AWriteThatDoesNotFitFailsWithTheReasonAndLeavesTheOldPictureAlone) {
  testsupport::TempFolder folder;
  const std::filesystem::path file = folder / "shot.png";
  std::ofstream(file) << "the old picture";
  struct Case {
    rlim_t limit;
    bool written;
  } cases[] = {{0, false}, {100, false}, {2000, false}, {RLIM_INFINITY, true}};
  for (const Case& c : cases) {
    std::string error;
    bool saved = false;
    {
      const FileSizeLimit limit(c.limit);
      saved = ImageEncoder::SavePng(Noise(), file, error);
    }
    EXPECT_EQ(saved, c.written) << c.limit;
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"shot.png"}) << "no temporary file is left";
    if (c.written) {
      std::ifstream in(file, std::ios::binary);
      std::string head(8, '\0');
      in.read(head.data(), 8);
      EXPECT_EQ(head, "\x89PNG\r\n\x1a\n");
    } else {
      EXPECT_NE(error.find("File too large"), std::string::npos) << error;
      std::ifstream in(file);
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the old picture") << c.limit;
    }
  }
}

TEST(ImageEncoderTest, APlaceThatCannotHoldTheFileIsNamed) {
  testsupport::TempFolder folder;
  std::filesystem::create_directory(folder / "taken");
  struct Case {
    std::filesystem::path file;
    const char* reason;
  } cases[] = {
      {folder / "missing" / "shot.png", "cannot create"},
      {folder / "taken", "Is a directory"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ImageEncoder::SavePng(Noise(), c.file, error)) << c.file;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
  EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"taken"});
  std::string error;
  EXPECT_FALSE(ImageEncoder::SavePng(engine::Image(), folder / "empty.png", error));
  EXPECT_EQ(error, "there is no picture to write");
}

// What stands at the path stays what it was: a device, a pipe or a link is written
// through (the picture goes where they lead, or the write fails with its reason), never
// replaced by a plain file. Needs the right to make device nodes (root) for the device.
TEST(ImageEncoderTest, ATargetThatIsNotARegularFileIsWrittenThroughNeverReplaced) {
  // Larger than a pipe's buffer, so that a reader that leaves breaks the write.
  engine::Image big(512, 512);
  std::uint32_t state = 99;
  for (std::uint32_t& pixel : big.pixels) {
    state = state * 1664525u + 1013904223u;
    pixel = 0xff000000u | (state >> 8);
  }
  enum class Reader { None, ReadsAll, Leaves };
  struct Case {
    const char* what;
    std::function<bool(const std::filesystem::path&)> plant;
    Reader reader;
    // Empty when the picture is written.
    const char* reason;
    std::filesystem::file_type stays;
  };
  const std::vector<Case> cases = {
      {"a full device",
       [](const std::filesystem::path& p) { return ::mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0; },
       Reader::None, "write: No space left on device", std::filesystem::file_type::character},
      {"a pipe nobody reads", [](const std::filesystem::path& p) { return ::mkfifo(p.c_str(), 0644) == 0; },
       Reader::None, "No such device or address", std::filesystem::file_type::fifo},
      {"a pipe read to the end", [](const std::filesystem::path& p) { return ::mkfifo(p.c_str(), 0644) == 0; },
       Reader::ReadsAll, "", std::filesystem::file_type::fifo},
      {"a pipe whose reader leaves", [](const std::filesystem::path& p) { return ::mkfifo(p.c_str(), 0644) == 0; },
       Reader::Leaves, "write: Broken pipe", std::filesystem::file_type::fifo},
      {"a link to a picture",
       [](const std::filesystem::path& p) {
         std::ofstream(p.parent_path() / "real.png") << "old";
         std::filesystem::create_symlink("real.png", p);
         return true;
       },
       Reader::None, "", std::filesystem::file_type::symlink},
  };
  for (const Case& c : cases) {
    testsupport::TempFolder folder;
    const std::filesystem::path file = folder / "shot.png";
    if (!c.plant(file)) {
      std::printf("skipped: %s, cannot be made here\n", c.what);
      continue;
    }
    // The reader's end is open before the picture goes; it reads until the writer closes
    // (or nothing comes for two seconds), or it leaves while the writer waits on a full pipe.
    const int readEnd = c.reader == Reader::None ? -1 : ::open(file.c_str(), O_RDONLY | O_NONBLOCK);
    std::string received;
    std::thread reader;
    if (c.reader == Reader::ReadsAll) {
      reader = std::thread([readEnd, &received] {
        pollfd waiting{readEnd, POLLIN, 0};
        char chunk[4096];
        for (ssize_t got = 1; got > 0 && ::poll(&waiting, 1, 2000) > 0;) {
          got = ::read(readEnd, chunk, sizeof chunk);
          if (got > 0) received.append(chunk, static_cast<std::size_t>(got));
        }
        ::close(readEnd);
      });
    } else if (c.reader == Reader::Leaves) {
      // It leaves once the picture has begun to arrive, so the writer is surely past its
      // open (a slow build may take longer to encode than any fixed wait).
      reader = std::thread([readEnd] {
        pollfd waiting{readEnd, POLLIN, 0};
        char chunk[4096];
        if (::poll(&waiting, 1, 10000) > 0) (void)::read(readEnd, chunk, sizeof chunk);
        ::close(readEnd);
      });
    }
    std::string error;
    const bool saved = ImageEncoder::SavePng(big, file, error);
    if (reader.joinable()) reader.join();
    EXPECT_EQ(saved, *c.reason == '\0') << c.what << ": " << error;
    if (!saved) {
      EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
    EXPECT_EQ(std::filesystem::symlink_status(file).type(), c.stays) << c.what << " was replaced";
    if (c.reader == Reader::ReadsAll) {
      EXPECT_EQ(received.substr(0, 4), "\x89PNG") << c.what;
    }
    if (c.stays == std::filesystem::file_type::symlink) {
      std::ifstream in(folder / "real.png", std::ios::binary);
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}).substr(0, 4), "\x89PNG") << c.what;
    }
    for (const std::string& name : Names(folder.Path()))
      EXPECT_EQ(name.find(".tmp-"), std::string::npos) << c.what << " left " << name;
  }
}

}  // namespace
