#pragma once
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

namespace app::art {

// What fills a shape: one colour, a vertical gradient or a radial one. Gradient stops
// are positions in pixels of the image (y for vertical, distance from the centre for
// radial); before the first stop and after the last the end colours continue.
class Paint {
 public:
  struct Stop {
    float position = 0.0f;
    engine::Color color;
  };

  static Paint Solid(const engine::Color& color);
  // Stops in increasing position.
  static Paint Vertical(std::vector<Stop> stops);
  static Paint Radial(engine::Vector2 centre, std::vector<Stop> stops);

  engine::Color At(engine::Vector2 point) const;
  // False when every pixel of an image row gets the same colour (solid and vertical).
  bool VariesAlongRow() const { return m_Kind == Kind::Radial; }
  // A copy with every colour's alpha multiplied by factor.
  Paint Fade(float factor) const;

 private:
  enum class Kind { Solid, Vertical, Radial };
  Paint(Kind kind, engine::Vector2 centre, std::vector<Stop> stops);
  engine::Color AtPosition(float position) const;

  Kind m_Kind;
  engine::Vector2 m_Centre;
  std::vector<Stop> m_Stops;
};

}  // namespace app::art
