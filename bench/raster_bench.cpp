// What the software renderer pays per pixel for the shapes a frame of play draws: a
// tile turned as it shakes or spins (two textured triangles), a tile upright at a new
// size (resampled), and a large upright picture such as the background. The texture is
// the size of an atlas page shrunk for a phone-sized window, the target the window's.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/render/Rasterizer.h"

namespace {

using engine::DrawList;
using engine::PixelRect;
using engine::Vector2;

constexpr int kTargetWidth = 540, kTargetHeight = 960;

const engine::RasterTexture& Page() {
  static const engine::RasterTexture page = [] {
    engine::Image image(1024, 980);
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x)
        image.At(x, y) = 0xFF000000u | static_cast<std::uint32_t>((x * 7) & 0xFF) << 16 |
                         static_cast<std::uint32_t>((y * 5) & 0xFF) << 8 | static_cast<std::uint32_t>((x ^ y) & 0xFF);
    return engine::RasterTexture::FromImage(image);
  }();
  return page;
}

// A quad of side pixels around (cx, cy), turned by degrees, showing the page's texels
// [u0, u1) x [v0, v1).
void AddTurned(DrawList& list, float cx, float cy, float side, float degrees, float u0, float v0, float u1, float v1) {
  const float turn = degrees * 3.14159265f / 180.0f, cs = std::cos(turn), sn = std::sin(turn);
  const float offsets[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  Vector2 corners[4];
  for (int i = 0; i < 4; ++i) {
    const float x = offsets[i][0] * side / 2, y = offsets[i][1] * side / 2;
    corners[i] = {cx + x * cs - y * sn, cy + x * sn + y * cs};
  }
  list.AddQuad(0, corners, u0, v0, u1, v1, {1, 1, 1, 1});
}

void Run(benchmark::State& state, DrawList& list, const PixelRect& clip, double pixels) {
  std::vector<std::uint32_t> target(static_cast<std::size_t>(kTargetWidth) * kTargetHeight, 0xFF202020u);
  engine::Rasterizer rasterizer;
  for (auto _ : state) {
    for (const DrawList::Item& item : list.items())
      rasterizer.Draw({target.data(), kTargetWidth, kTargetHeight}, list, item, &Page(), clip);
    benchmark::DoNotOptimize(target.data());
  }
  state.counters["pixels"] = pixels;
  state.counters["perPixel"] = benchmark::Counter(pixels * static_cast<double>(state.iterations()),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// A 96-pixel tile tilted by a few degrees, read from a 128-texel cell of the page (as a
// shaking tile is), with a texture coordinate offset to a cell well inside the page.
void TurnedTile(benchmark::State& state) {
  DrawList list;
  list.Clear({0, 0, 0, 1});
  AddTurned(list, 270.3f, 480.6f, 96.0f, static_cast<float>(state.range(0)), 300.0f / 1024, 300.0f / 980, 428.0f / 1024,
            428.0f / 980);
  Run(state, list, {0, 0, kTargetWidth, kTargetHeight}, 96.0 * 96.0);
}
BENCHMARK(TurnedTile)->Arg(4)->Arg(45)->Unit(benchmark::kMicrosecond);

// The same tile upright at a size it has not been drawn at before, each time: every
// frame of a tile growing in or shrinking away resamples it anew.
void ScaledTile(benchmark::State& state) {
  std::vector<DrawList> lists(65);
  for (std::size_t i = 0; i < lists.size(); ++i) {
    lists[i].Clear({0, 0, 0, 1});
    AddTurned(lists[i], 270.0f, 480.0f, 40.0f + static_cast<float>(i), 0.0f, 300.0f / 1024, 300.0f / 980, 428.0f / 1024,
              428.0f / 980);
  }
  std::vector<std::uint32_t> target(static_cast<std::size_t>(kTargetWidth) * kTargetHeight, 0xFF202020u);
  engine::Rasterizer rasterizer;
  std::size_t next = 0;
  double pixels = 0;
  for (auto _ : state) {
    // 65 sizes for a cache of 64 stamps: each draw misses.
    const std::size_t i = next++ % lists.size();
    rasterizer.Draw({target.data(), kTargetWidth, kTargetHeight}, lists[i], lists[i].items()[0], &Page(),
                    {0, 0, kTargetWidth, kTargetHeight});
    pixels += (40.0 + static_cast<double>(i)) * (40.0 + static_cast<double>(i));
    benchmark::DoNotOptimize(target.data());
  }
  state.counters["perPixel"] = benchmark::Counter(pixels, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(ScaledTile)->Unit(benchmark::kMicrosecond);

// The whole window's background redrawn under a 100 x 100 damage rectangle.
void BackgroundUnderDamage(benchmark::State& state) {
  DrawList list;
  list.Clear({0, 0, 0, 1});
  Vector2 corners[4] = {{0, 0}, {kTargetWidth, 0}, {kTargetWidth, kTargetHeight}, {0, kTargetHeight}};
  list.AddQuad(0, corners, 0, 0, 540.0f / 1024, 960.0f / 980, {1, 1, 1, 1});
  Run(state, list, {220, 460, 320, 560}, 100.0 * 100.0);
}
BENCHMARK(BackgroundUnderDamage)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
