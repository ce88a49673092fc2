// What drawing the game's art costs at start-up: every sprite at once (as the game
// does it), the atlas that packs them, and each sprite alone, so a slow shape shows up
// by name; and a first switch of the tiles' palette.
#include <benchmark/benchmark.h>

#include <string>

#include "app/art/ArtLibrary.h"
#include "app/art/SpriteAtlas.h"

namespace {

void BuildAllSprites(benchmark::State& state) {
  std::size_t pixels = 0;
  for (auto _ : state) {
    const auto sprites = app::art::ArtLibrary::BuildAll();
    pixels = 0;
    for (const auto& sprite : sprites) pixels += sprite.image.pixels.size();
    benchmark::DoNotOptimize(sprites.data());
  }
  state.counters["pixels"] = static_cast<double>(pixels);
}
BENCHMARK(BuildAllSprites)->Unit(benchmark::kMillisecond)->UseRealTime();

// The first use of the atlas: drawing, packing and copying onto the pages (no device,
// so no upload). It runs once per process, so it is timed once.
void BuildAtlasOnce(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(app::art::SpriteAtlas::Get("tile_1"));
  std::size_t pagePixels = 0;
  for (const auto& page : app::art::SpriteAtlas::Pages()) pagePixels += page.pixels.size();
  state.counters["pages"] = static_cast<double>(app::art::SpriteAtlas::Pages().size());
  state.counters["pagePixels"] = static_cast<double>(pagePixels);
}
BENCHMARK(BuildAtlasOnce)->Unit(benchmark::kMillisecond)->Iterations(1);

// A switch of the settings card's tile palette, the first time in a run: the pages drawn
// again in the other palette (without a device; a device then takes them as a texture,
// and a later switch back and forth only changes the sprites' textures).
void SwitchPaletteFirstTime(benchmark::State& state) {
  app::art::SpriteAtlas::Build();
  bool colorBlind = false;
  for (auto _ : state) {
    colorBlind = !colorBlind;
    app::art::SpriteAtlas::UsePalette(colorBlind ? board::Palette::ColorBlind : board::Palette::Standard);
    benchmark::DoNotOptimize(app::art::SpriteAtlas::Pages().data());
  }
}
BENCHMARK(SwitchPaletteFirstTime)->Unit(benchmark::kMillisecond)->UseRealTime();

void BuildOneSprite(benchmark::State& state, const std::string& name) {
  for (auto _ : state) {
    auto sprite = app::art::ArtLibrary::Build(name);
    benchmark::DoNotOptimize(sprite);
  }
}

}  // namespace

int main(int argc, char** argv) {
  for (const std::string& name : app::art::ArtLibrary::Names()) {
    benchmark::RegisterBenchmark(("BuildOneSprite/" + name).c_str(), BuildOneSprite, name)
        ->Unit(benchmark::kMicrosecond);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
