/*
 * Checks that comparing two draw lists yields the screen rectangles whose pixels may differ. Build
 * turns short descriptions of squares into the list of an earlier and a later frame, the tracker
 * compares the two, and its rectangles are held against the expected ones. A table covers one kind
 * of change after another, and a second test covers more scattered pieces than the tracker keeps
 * apart.
 */
#include "engine/render/DamageTracker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"

namespace {

using engine::Color;
using engine::DamageTracker;
using engine::DrawList;
using engine::PixelRect;
using engine::Vector2;

// A square of 10 pixels drawn by one of a few owners; its bounds reach one pixel further.
struct Square {
  // An index into kOwners, so it must stay within 0 to 63. The same number in both lists marks the
  // same thing drawn, wherever it stands in the drawing order.
  int owner;
  float x, y;
  int texture = 1;
  float alpha = 1.0f;
  const PixelRect* clip = nullptr;
};

// Just the addresses count: each element stands for one owner, and its address is the same in
// every list built.
const int kOwners[64] = {};

void Build(DrawList& list, const std::vector<Square>& squares, const Color& background = Color::Black()) {
  // The lists are reused from case to case, so each build starts by emptying its list.
  list.Clear(background);
  for (const Square& s : squares) {
    list.SetOwner(&kOwners[s.owner]);
    list.SetClip(s.clip);
    const Vector2 corners[4] = {{s.x, s.y}, {s.x + 10, s.y}, {s.x + 10, s.y + 10}, {s.x, s.y + 10}};
    list.AddQuad(s.texture, corners, 0, 0, 1, 1, {1, 1, 1, s.alpha});
  }
}

// Around(50, 50) is {49, 49, 61, 61}: the 10 pixels of the square and one more on each side.
PixelRect Around(int x, int y) { return {x - 1, y - 1, x + 11, y + 11}; }

// Puts rectangles in order from top to bottom, then left to right, so the tests do not depend on
// the order in which the tracker reports them.
std::vector<PixelRect> Sorted(std::vector<PixelRect> rects) {
  std::sort(rects.begin(), rects.end(),
            [](const PixelRect& a, const PixelRect& b) { return a.y0 != b.y0 ? a.y0 < b.y0 : a.x0 < b.x0; });
  return rects;
}

std::string Describe(const std::vector<PixelRect>& rects) {
  std::string out;
  for (const PixelRect& r : rects)
    out += "[" + std::to_string(r.x0) + "," + std::to_string(r.y0) + " " + std::to_string(r.x1) + "," +
           std::to_string(r.y1) + "] ";
  return out;
}

// Clip A holds all of a square at 40, 40, whose bounds run from 39 to 51; clip B cuts it at x 45.
// Old and new bounds together are still 39 to 51.
const PixelRect kClipA{0, 0, 60, 60};
const PixelRect kClipB{0, 0, 45, 60};

TEST(DamageTrackerTest, DamageIsTheOldAndNewBoundsOfWhatChanged) {
  const std::vector<Square> base{{0, 10, 10}, {1, 50, 50}, {2, 100, 100}};
  struct Case {
    const char* what;
    std::vector<Square> before, after;
    std::vector<PixelRect> damage;
    int width = 200, height = 200;
    bool everything = false;
    Color background = Color::Black();
  };
  // A move from 50 to 53 gives bounds 49 to 61 and 52 to 64, which overlap and so become one piece
  // from 49 to 64. A square at 195 would reach 206 and is cut at the screen's 200.
  const std::vector<Case> cases{
      {"nothing changed", base, base, {}},
      {"a square moved far: its old and its new place",
       base,
       {{0, 10, 10}, {1, 150, 20}, {2, 100, 100}},
       {Around(150, 20), Around(50, 50)}},
      {"a square moved a little: one piece around both",
       base,
       {{0, 10, 10}, {1, 53, 50}, {2, 100, 100}},
       {{49, 49, 64, 61}}},
      {"alpha changed: its bounds", base, {{0, 10, 10}, {1, 50, 50, 1, 0.5f}, {2, 100, 100}}, {Around(50, 50)}},
      {"another picture (a new text run): its bounds",
       base,
       {{0, 10, 10}, {1, 50, 50, 7}, {2, 100, 100}},
       {Around(50, 50)}},
      {"drawing order of two changed: both",
       base,
       {{0, 10, 10}, {2, 100, 100}, {1, 50, 50}},
       {Around(50, 50), Around(100, 100)}},
      {"appeared", {{0, 10, 10}}, {{0, 10, 10}, {1, 50, 50}}, {Around(50, 50)}},
      {"vanished", base, {{0, 10, 10}, {2, 100, 100}}, {Around(50, 50)}},
      {"clip narrowed: its old and new bounds",
       {{1, 40, 40, 1, 1, &kClipA}},
       {{1, 40, 40, 1, 1, &kClipB}},
       {{39, 39, 51, 51}}},
      {"partly off screen: only what is on it",
       {{0, 195, 195}},
       {{0, 195, 10}},
       {{194, 9, 200, 21}, {194, 194, 200, 200}}},
      {"resize: everything", base, base, {{0, 0, 300, 100}}, 300, 100, true},
      {"new background: everything", base, base, {{0, 0, 200, 200}}, 200, 200, false, Color::White()},
  };
  // One tracker serves all cases, so rectangles left over from an earlier comparison would fail a
  // later one.
  DamageTracker tracker;
  DrawList last, next;
  for (const Case& c : cases) {
    Build(last, c.before);
    Build(next, c.after, c.background);
    tracker.Compare(last, next, c.width, c.height, c.everything);
    EXPECT_EQ(Describe(Sorted(tracker.rects())), Describe(Sorted(c.damage))) << c.what;
  }
}

TEST(DamageTrackerTest, ManyScatteredPiecesBecomeOneBox) {
  std::vector<Square> before, after;
  // Bounds are 12 pixels wide and 20 apart, so neighbours never touch and cannot merge merely by
  // overlapping.
  for (int i = 0; i < DamageTracker::kMaxRects + 1; ++i) {
    before.push_back({i, 20.0f * i, 0});
    after.push_back({i, 20.0f * i, 100});
  }
  DrawList last, next;
  Build(last, before);
  Build(next, after);
  DamageTracker tracker;
  tracker.Compare(last, next, 1000, 200, false);
  ASSERT_EQ(tracker.rects().size(), 1u);
  // The last square starts at 20 * kMaxRects and its bounds end 11 further; the bottom is 100 +
  // 11. The left and top would be -1 and are cut to 0.
  EXPECT_EQ(tracker.rects()[0], (PixelRect{0, 0, 20 * DamageTracker::kMaxRects + 11, 111}));
}

}  // namespace
