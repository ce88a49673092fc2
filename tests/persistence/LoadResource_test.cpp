/*
 * Checks how two loaders turn a path relative to their folder into pixels, and which paths give no
 * picture. Before each test the fixture fills a temporary folder with a hand-built bitmap under
 * two extensions, a file of bytes that are no picture, and two links, one staying inside the
 * folder and one leading out of it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "persistence/AssetLoadResource.h"
#include "persistence/BinaryLoadResource.h"
#include "support/TempFolder.h"

namespace {

// Writes the lowest byte first: 62 in 4 bytes becomes 3e 00 00 00. More than 4 bytes would shift a
// 32-bit value by its full width, which is undefined.
void PutLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// A 2 x 1 picture, 24 bits a pixel: red on the left, blue on the right.
std::vector<std::uint8_t> TwoPixelBmp() {
  std::vector<std::uint8_t> out = {'B', 'M'};
  const std::uint32_t pixelBytes = 8;  // one row of 6 bytes, padded to 8
  // The whole file's size: 14 + 40 + 8 = 62 bytes.
  PutLittleEndian(out, 14 + 40 + pixelBytes, 4);
  PutLittleEndian(out, 0, 4);
  // Where the pixels begin, byte 54, right after both headers.
  PutLittleEndian(out, 14 + 40, 4);
  PutLittleEndian(out, 40, 4);
  PutLittleEndian(out, 2, 4);
  PutLittleEndian(out, 1, 4);
  PutLittleEndian(out, 1, 2);
  PutLittleEndian(out, 24, 2);
  // The fields from the header size to the bit depth take 16 bytes; these 24 complete the 40. A
  // zero compression field means plain pixels.
  for (int i = 0; i < 6; ++i) PutLittleEndian(out, 0, 4);
  const std::vector<std::uint8_t> row = {0x00, 0x00, 0xff, 0xff, 0x00, 0x00, 0, 0};  // BGR BGR pad
  out.insert(out.end(), row.begin(), row.end());
  return out;
}

void Write(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
  std::filesystem::create_directories(file.parent_path());
  // The temporary stream closes at the end of the statement, so the bytes are in the file before a
  // loader opens it.
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class LoadResourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Write(m_Folder / "art" / "tile.bmp", TwoPixelBmp());
    Write(m_Folder / "art" / "tile.bytes", TwoPixelBmp());
    Write(m_Folder / "art" / "broken.png", {1, 2, 3, 4});
    // Lies beside the temporary folder, not in it, so TearDown has to remove it separately. The
    // folder's own name is part of the file name.
    Write(m_Folder.Path().parent_path() / (m_Folder.Path().filename().string() + "-outside.bmp"), TwoPixelBmp());
    // A relative target is resolved from the link's own directory, art.
    std::filesystem::create_symlink("tile.bmp", m_Folder / "art" / "same.bmp");
    std::filesystem::create_symlink(
        m_Folder.Path().parent_path() / (m_Folder.Path().filename().string() + "-outside.bmp"),
        m_Folder / "art" / "away.bmp");
  }
  void TearDown() override {
    std::filesystem::remove(m_Folder.Path().parent_path() / (m_Folder.Path().filename().string() + "-outside.bmp"));
  }

  testsupport::TempFolder m_Folder;
};

TEST_F(LoadResourceTest, APictureAssetIsDecoded) {
  persistence::AssetLoadResource assets(m_Folder.Path());
  const auto image = assets.LoadTexture2D("art/tile.bmp");
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 2);
  EXPECT_EQ(image->height, 1);
  // The mask drops the top byte, leaving red, green and blue; alpha isn't checked.
  EXPECT_EQ(image->At(0, 0) & 0x00ffffffu, 0xff0000u);
  EXPECT_EQ(image->At(1, 0) & 0x00ffffffu, 0x0000ffu);
}

TEST_F(LoadResourceTest, ALinkToAnotherFileOfTheFolderIsFollowed) {
  persistence::AssetLoadResource assets(m_Folder.Path());
  const auto image = assets.LoadTexture2D("art/same.bmp");
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 2);
}

TEST_F(LoadResourceTest, RawDataIsDecodedAsAPictureWhateverItsName) {
  persistence::BinaryLoadResource binary(m_Folder.Path());
  const auto image = binary.LoadTexture2D("art/tile.bytes");
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 2);
  // A raw data file is not a texture asset.
  persistence::AssetLoadResource assets(m_Folder.Path());
  EXPECT_FALSE(assets.LoadTexture2D("art/tile.bytes"));
}

TEST_F(LoadResourceTest, BadPathsAndBadBytesGiveNothing) {
  persistence::AssetLoadResource assets(m_Folder.Path());
  persistence::BinaryLoadResource binary(m_Folder.Path());
  // Names a real picture that would decode, so a refusal must come from the path and not from the
  // bytes. The same holds for the absolute path and the link away.bmp below.
  const std::string outside = "../" + m_Folder.Path().filename().string() + "-outside.bmp";
  for (const std::string& path :
       {std::string(), std::string("art/missing.bmp"), std::string("art"), std::string("art/broken.png"), outside,
        (m_Folder / "art" / "tile.bmp").string(), std::string("art/away.bmp")}) {
    EXPECT_FALSE(assets.LoadTexture2D(path)) << path;
    EXPECT_FALSE(binary.LoadTexture2D(path)) << path;
  }
}

}  // namespace
