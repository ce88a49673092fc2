/*
 * Maps linear progress to eased progress, with the ends pinned to exactly 0 and 1.
 */
#include "engine/time/Ease.h"

#include <cmath>

namespace engine {

float Evaluate(Ease ease, float t) {
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  constexpr float kBack = 1.70158f;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return t * (2.0f - t);
    case Ease::InOutQuad:
      // Two parabolas that meet at 0.5; t = 0.75 gives -1 + 2.5 * 0.75 = 0.875.
      return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic: {
      const float u = t - 1.0f;
      return u * u * u + 1.0f;
    }
    case Ease::InOutSine:
      return -(std::cos(3.14159265f * t) - 1.0f) * 0.5f;
    case Ease::OutBack: {
      const float u = t - 1.0f;
      // Passes 1 before it settles: t = 0.5 gives about 1.09.
      return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
    }
    case Ease::InBack:
      return (kBack + 1.0f) * t * t * t - kBack * t * t;
  }
  return t;
}

}  // namespace engine
