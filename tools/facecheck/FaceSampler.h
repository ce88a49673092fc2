#pragma once
#include <array>

#include "app/art/TilePalette.h"
#include "engine/render/Image.h"

namespace facecheck {

// Reads which tile face covers a spot of a screenshot. It samples a square grid of
// pixels round the spot, well inside a tile (away from its rim and its shading) but wide
// enough that the number written on the face and the star marker cover only part of it,
// and sorts each sample to the nearest of the palette's faces when it is close to one.
class FaceSampler {
 public:
  struct Reading {
    int samples = 0;
    // Samples that match each look of the palette (index: TilePalette::LookIndex).
    std::array<int, app::art::TilePalette::kCount> looks{};
    // The look most samples match, or -1 when none matches at all.
    int dominant = -1;
  };

  // A sample matches a face when no channel differs from it by more than this (the faces
  // carry a faint light-to-shadow gradient).
  static constexpr int kTolerance = 24;

  explicit FaceSampler(const engine::Image& image) : m_Image(image) {}

  // The spot's centre in pixels (origin top-left) and half the side of the sampled square.
  Reading Read(int x, int y, int halfSide) const;
  // Whether the reading shows the face of this number: it is the dominant look and covers
  // at least the given share of the samples.
  static bool Shows(const Reading& reading, int number, double minimumShare);

 private:
  const engine::Image& m_Image;
};

}  // namespace facecheck
