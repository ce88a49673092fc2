/*
 * Read lays a grid of 11 by 11 points over a square, gives each pixel to the closest palette face
 * within the tolerance, and records which face got the most. Shows then judges such a reading
 * against one number, without touching the image again.
 */
#include "FaceSampler.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace facecheck {
namespace {

constexpr int kGrid = 11;

int Channel(std::uint32_t argb, int shift) { return static_cast<int>((argb >> shift) & 0xFF); }

int Channel(float value) { return static_cast<int>(value * 255.0f + 0.5f); }

// The largest channel difference between a pixel and a face.
int Distance(std::uint32_t argb, const engine::Color& face) {
  return std::max({std::abs(Channel(argb, 16) - Channel(face.r)), std::abs(Channel(argb, 8) - Channel(face.g)),
                   std::abs(Channel(argb, 0) - Channel(face.b))});
}

}  // namespace

FaceSampler::Reading FaceSampler::Read(int x, int y, int halfSide) const {
  using app::art::TilePalette;
  Reading reading;
  for (int i = 0; i < kGrid; ++i) {
    for (int j = 0; j < kGrid; ++j) {
      // Multiplying before dividing makes the grid reach both edges: with a halfSide of 10, i = 0,
      // 5 and 10 give x - 10, x and x + 10.
      const int px = x - halfSide + (2 * halfSide * i) / (kGrid - 1);
      const int py = y - halfSide + (2 * halfSide * j) / (kGrid - 1);
      // Points off the image are not counted as samples, so they don't lower a face's share.
      if (px < 0 || py < 0 || px >= m_Image.width || py >= m_Image.height) continue;
      ++reading.samples;
      const std::uint32_t pixel = m_Image.At(px, py);
      int best = -1;
      // Starting one above the tolerance lets a distance of 24 match while 25 leaves best at -1.
      int bestDistance = kTolerance + 1;
      // Look index k is the face of number k + 1.
      for (int k = 0; k < TilePalette::kCount; ++k) {
        const int d = Distance(pixel, TilePalette::FaceColor(k + 1));
        if (d < bestDistance) {
          best = k;
          bestDistance = d;
        }
      }
      if (best >= 0) ++reading.looks[static_cast<std::size_t>(best)];
    }
  }
  const auto most = std::max_element(reading.looks.begin(), reading.looks.end());
  if (*most > 0) reading.dominant = static_cast<int>(most - reading.looks.begin());
  return reading;
}

bool FaceSampler::Shows(const Reading& reading, int number, double minimumShare) {
  const int look = app::art::TilePalette::LookIndex(number);
  if (reading.samples == 0 || reading.dominant != look) return false;
  return reading.looks[static_cast<std::size_t>(look)] >= minimumShare * reading.samples;
}

}  // namespace facecheck
