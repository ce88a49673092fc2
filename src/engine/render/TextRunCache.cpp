/*
 * Caches text runs by pixel size and text, each stamped with the frame that last used it. Find
 * renews the stamp on a hit; Keep stores a run under its text. EndFrame evicts the longest unused
 * runs while the cache is over its bounds, handing their textures to the drop callback.
 */
#include "engine/render/TextRunCache.h"

#include <algorithm>

namespace engine {
namespace {

// Sizes above this share one set of runs (no text is set that large).
constexpr int kLargestSize = 4096;

}  // namespace

TextRunCache::TextRunCache(DropTexture drop) : m_Drop(std::move(drop)) {}

TextRunCache::Runs& TextRunCache::RunsOf(int pixelSize) {
  const std::size_t at = static_cast<std::size_t>(std::clamp(pixelSize, 0, kLargestSize));
  if (at >= m_Sizes.size()) m_Sizes.resize(at + 1);
  // Held by pointer, so a Runs reference stays good when m_Sizes grows.
  if (!m_Sizes[at]) m_Sizes[at] = std::make_unique<Runs>();
  return *m_Sizes[at];
}

const TextRun* TextRunCache::Find(std::string_view text, int pixelSize) {
  Runs& runs = RunsOf(pixelSize);
  const auto it = runs.find(text);
  if (it == runs.end()) return nullptr;
  it->second.lastUsed = m_Frame;
  return &it->second.run;
}

const TextRun& TextRunCache::Keep(std::string_view text, int pixelSize, const TextRun& run, std::size_t pixels) {
  Runs& runs = RunsOf(pixelSize);
  if (const auto it = runs.find(text); it != runs.end()) {
    // Text kept again replaces its run: the old one leaves the totals first, or both would be
    // counted.
    if (it->second.run.texture >= 0) m_Drop(it->second.run.texture);
    m_Pixels -= it->second.pixels;
    --m_Count;
    runs.erase(it);
  }
  ++m_Count;
  m_Pixels += pixels;
  return runs.emplace(std::string(text), CachedRun{run, m_Frame, pixels}).first->second.run;
}

void TextRunCache::EndFrame() {
  if (!WithinBounds()) {
    // A run shown a moment ago (a pulsing arrow's sizes) outlives one shown once long ago.
    m_Stale.clear();
    // Runs used this frame are not listed, so they stay even if the bounds are still exceeded.
    for (auto& runs : m_Sizes) {
      if (!runs) continue;
      for (auto it = runs->begin(); it != runs->end(); ++it)
        if (it->second.lastUsed < m_Frame) m_Stale.push_back({it->second.lastUsed, runs.get(), it});
    }
    std::sort(m_Stale.begin(), m_Stale.end(), [](const Stale& a, const Stale& b) { return a.lastUsed < b.lastUsed; });
    for (const Stale& stale : m_Stale) {
      if (WithinBounds()) break;
      if (stale.run->second.run.texture >= 0) m_Drop(stale.run->second.run.texture);
      m_Pixels -= stale.run->second.pixels;
      --m_Count;
      // The other iterators in m_Stale must survive this erase.
      stale.runs->erase(stale.run);
    }
    m_Stale.clear();
  }
  // A run last used in frame 7 first counts as stale when frame 8 ends.
  ++m_Frame;
}

void TextRunCache::Clear() {
  for (auto& runs : m_Sizes) {
    if (!runs) continue;
    for (auto& [text, cached] : *runs)
      if (cached.run.texture >= 0) m_Drop(cached.run.texture);
    runs->clear();
  }
  m_Count = 0;
  m_Pixels = 0;
}

}  // namespace engine
