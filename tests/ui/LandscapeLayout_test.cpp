/*
 * Checks the arithmetic that places the board between two side columns, with no scene loaded. One
 * test feeds window sizes that must stay in portrait, the other sizes that must switch, and both
 * ask Takes as well as For, so the quick answer and the full computation cannot drift apart.
 * Rectangles are measured from the canvas centre with y upward, and the banner takes its height
 * off the bottom.
 */
#include "ui/LandscapeLayout.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Layout = ui::LandscapeLayout;

constexpr float kBanner = 80.0f;
constexpr float kTolerance = 1e-3f;

float Right(const Layout::Rect& r) { return r.x + r.width; }
float Top(const Layout::Rect& r) { return r.y + r.height; }

// 1259 by 960 is refused here and 1260 by 960 is accepted in the next test, which pins the
// threshold to one pixel. The sizes with zero height must be answered too, as portrait.
TEST(LandscapeLayoutTest, AWindowTooNarrowForTwoColumnsKeepsThePortraitColumn) {
  // Up to 5:4 the board beside two columns would come out smaller than in the column.
  for (const auto& [width, height] :
       {std::pair{540, 960}, std::pair{960, 960}, std::pair{390, 844}, std::pair{1536, 2048}, std::pair{961, 960},
        std::pair{1200, 960}, std::pair{1259, 960}, std::pair{0, 0}, std::pair{100, 0}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    EXPECT_FALSE(Layout::Takes(width, height));
    EXPECT_FALSE(Layout::For(width, height, kBanner).landscape);
  }
}

TEST(LandscapeLayoutTest, TheBoardTakesTheHeightAboveTheBannerWithAColumnEitherSide) {
  struct Case {
    int width, height;
    // The board's side in reference pixels.
    float board;
  };
  const float full = Layout::kReferenceHeight - kBanner - 2.0f * Layout::kAroundBoard;
  // At 4:3 the width is the limit: a canvas 960 high is 1280 wide, and the board gets what the
  // margins and two columns of least width leave.
  const float narrowed = 1280 - 2 * Layout::kAroundBoard - 2 * Layout::kSideNarrowest;
  for (const Case c : {Case{1280, 720, full}, Case{844, 390, full}, Case{2560, 1080, full}, Case{2048, 1536, narrowed},
                       Case{1024, 768, narrowed}, Case{1260, 960, Layout::kBoardSmallest}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    ASSERT_TRUE(Layout::Takes(c.width, c.height));
    const Layout layout = Layout::For(c.width, c.height, kBanner);
    ASSERT_TRUE(layout.landscape);
    EXPECT_FLOAT_EQ(layout.canvas.y, Layout::kReferenceHeight);
    EXPECT_NEAR(layout.canvas.x / layout.canvas.y, static_cast<float>(c.width) / c.height, 1e-4f);
    EXPECT_NEAR(layout.board.width, c.board, 0.01f);
    EXPECT_FLOAT_EQ(layout.board.width, layout.board.height);
    const float top = layout.canvas.y / 2.0f;
    const float bottom = -top + kBanner;
    // Centred between the banner and the top, clear of both.
    EXPECT_NEAR(layout.board.x + layout.board.width / 2.0f, 0.0f, kTolerance);
    // With a banner of 80 the middle of the free height is 40 above the canvas centre, whatever
    // the canvas height.
    EXPECT_NEAR(layout.board.y + layout.board.height / 2.0f, (top + bottom) / 2.0f, kTolerance);
    EXPECT_GE(layout.board.y, bottom + Layout::kAroundBoard - kTolerance);
    EXPECT_LE(Top(layout.board), top - Layout::kAroundBoard + kTolerance);
    // The columns stand beside the board's well, inside the canvas, from the banner up.
    for (const Layout::Rect* column : {&layout.left, &layout.right}) {
      EXPECT_GE(column->width, Layout::kSideNarrowest - kTolerance);
      EXPECT_LE(column->width, Layout::kSideWidest + kTolerance);
      EXPECT_GE(column->x, -layout.canvas.x / 2.0f - kTolerance);
      EXPECT_LE(Right(*column), layout.canvas.x / 2.0f + kTolerance);
      EXPECT_NEAR(column->y, bottom, kTolerance);
      EXPECT_NEAR(Top(*column), top, kTolerance);
    }
    EXPECT_NEAR(Right(layout.left), layout.board.x - Layout::kAroundBoard, kTolerance);
    EXPECT_NEAR(layout.right.x, Right(layout.board) + Layout::kAroundBoard, kTolerance);
    // Comparing addresses shows that Of hands out the layout's own rectangles, not copies.
    EXPECT_EQ(&layout.Of(Layout::Region::Left), &layout.left);
    EXPECT_EQ(&layout.Of(Layout::Region::Right), &layout.right);
    EXPECT_EQ(&layout.Of(Layout::Region::Board), &layout.board);
  }
}

}  // namespace
