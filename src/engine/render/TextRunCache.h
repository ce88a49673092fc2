#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/Graphics.h"

namespace engine {

// The runs of text a device has rasterised, by text and pixel size, each a texture of the
// device's. Once many are kept, or they hold many pixels, those the last frame drawn did
// not ask for give their textures back, the least recently asked for first: a label
// growing in sets a run at every size it passes, each shown for a frame, and the frames
// stop when it stands still.
class TextRunCache {
 public:
  // Gives a run's texture back to the device.
  using DropTexture = std::function<void(int texture)>;

  // Beyond either of these, the runs not asked for go.
  static constexpr std::size_t kRunsBeforeSweep = 512;
  static constexpr std::size_t kPixelsBeforeSweep = 128 * 1024;

  explicit TextRunCache(DropTexture drop);
  TextRunCache(const TextRunCache&) = delete;
  TextRunCache& operator=(const TextRunCache&) = delete;

  // The run kept for the text at the size, asked for now; nullptr when none is.
  const TextRun* Find(std::string_view text, int pixelSize);
  // Keeps a run the device has just made; pixels: those its texture holds.
  const TextRun& Keep(std::string_view text, int pixelSize, const TextRun& run, std::size_t pixels);
  // After each frame drawn: the runs it did not ask for go while the rest are beyond bounds.
  void EndFrame();
  // Every run goes (the fonts changed, and a text may be drawn otherwise now).
  void Clear();
  std::size_t size() const { return m_Count; }

 private:
  struct CachedRun {
    TextRun run;
    std::int64_t lastUsed = 0;
    std::size_t pixels = 0;
  };
  // Hashes a run's text for lookups by string_view (no key is built per lookup).
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
  };
  using Runs = std::unordered_map<std::string, CachedRun, TextHash, std::equal_to<>>;
  struct Stale {
    std::int64_t lastUsed;
    Runs* runs;
    Runs::iterator run;
  };
  Runs& RunsOf(int pixelSize);
  bool WithinBounds() const { return m_Count < kRunsBeforeSweep && m_Pixels <= kPixelsBeforeSweep; }

  DropTexture m_Drop;
  std::vector<std::unique_ptr<Runs>> m_Sizes;  // by pixel size
  std::vector<Stale> m_Stale;                  // kept to sweep without allocating
  std::size_t m_Count = 0;
  std::size_t m_Pixels = 0;
  std::int64_t m_Frame = 0;
};

}  // namespace engine
