#include "engine/render/ImageEncoder.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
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
      {folder / "taken", "rename"},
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

}  // namespace
