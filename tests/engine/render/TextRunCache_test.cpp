#include "engine/render/TextRunCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A cache over made-up textures: each run's texture is its own number, so that what was
// given back can be told apart.
class TextRunCacheTest : public ::testing::Test {
 protected:
  const engine::TextRun& Make(const std::string& text, int pixelSize, std::size_t pixels) {
    return m_Cache.Keep(text, pixelSize, engine::TextRun{m_Next++, 10, pixelSize}, pixels);
  }
  bool Dropped(int texture) const { return std::count(m_Dropped.begin(), m_Dropped.end(), texture) > 0; }

  std::vector<int> m_Dropped;
  int m_Next = 0;
  engine::TextRunCache m_Cache{[this](int texture) { m_Dropped.push_back(texture); }};
};

// A few large runs go by their pixels, not their count; those the frame asked for stay even
// while the rest are beyond bounds.
TEST_F(TextRunCacheTest, LargeRunsGoByTheirPixelsAndThoseAskedForStay) {
  const std::size_t large = engine::TextRunCache::kPixelsBeforeSweep / 2;
  const int first = Make("first", 40, large).texture;
  m_Cache.EndFrame();
  const int second = Make("second", 40, large).texture;
  m_Cache.EndFrame();
  EXPECT_TRUE(m_Dropped.empty()) << "within bounds";
  const int third = Make("third", 40, large).texture;
  ASSERT_NE(m_Cache.Find("second", 40), nullptr);
  m_Cache.EndFrame();
  EXPECT_EQ(m_Dropped, std::vector<int>{first}) << "the least recently asked for goes, and only until within bounds";
  EXPECT_EQ(m_Cache.Find("first", 40), nullptr);
  EXPECT_EQ(m_Cache.Find("second", 40)->texture, second);
  EXPECT_EQ(m_Cache.Find("third", 40)->texture, third);
  EXPECT_EQ(m_Cache.size(), 2u);
}

// The same text at another size is another run; clearing gives every texture back once.
TEST_F(TextRunCacheTest, SizesAreKeptApartAndClearGivesEveryTextureBack) {
  for (const int size : {8, 20, 21, 5000}) Make("Score", size, 100);
  for (const int size : {8, 20, 21, 5000}) ASSERT_NE(m_Cache.Find("Score", size), nullptr) << size;
  EXPECT_NE(m_Cache.Find("Score", 8)->texture, m_Cache.Find("Score", 20)->texture);
  EXPECT_EQ(m_Cache.Find("Score", 9), nullptr);
  m_Cache.Clear();
  std::sort(m_Dropped.begin(), m_Dropped.end());
  EXPECT_EQ(m_Dropped, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(m_Cache.size(), 0u);
  EXPECT_EQ(m_Cache.Find("Score", 20), nullptr);
}

// A run kept again for a text that has one gives the old texture back rather than losing it.
TEST_F(TextRunCacheTest, KeepingATextAgainGivesItsOldTextureBack) {
  const int old = Make("Best", 20, 100).texture;
  const int now = Make("Best", 20, 100).texture;
  EXPECT_TRUE(Dropped(old));
  EXPECT_EQ(m_Cache.Find("Best", 20)->texture, now);
  EXPECT_EQ(m_Cache.size(), 1u);
}

}  // namespace
