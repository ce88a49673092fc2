/*
 * Answers which colour a paint has at a point by reducing the point to one number, its y or its
 * distance from the centre, and looking that up among the stops. A solid paint skips the lookup
 * and returns its single stop.
 */
#include "app/art/Paint.h"

#include <utility>

#include "app/art/ColorSpace.h"

namespace app::art {

Paint::Paint(Kind kind, engine::Vector2 centre, std::vector<Stop> stops)
    : m_Kind(kind), m_Centre(centre), m_Stops(std::move(stops)) {
  // At and AtPosition read the first stop unchecked, so an empty list becomes one transparent
  // stop.
  if (m_Stops.empty()) m_Stops.push_back({0.0f, engine::Color::Clear()});
}

Paint Paint::Solid(const engine::Color& color) { return {Kind::Solid, {}, {{0.0f, color}}}; }

Paint Paint::Vertical(std::vector<Stop> stops) { return {Kind::Vertical, {}, std::move(stops)}; }

Paint Paint::Radial(engine::Vector2 centre, std::vector<Stop> stops) {
  return {Kind::Radial, centre, std::move(stops)};
}

engine::Color Paint::At(engine::Vector2 point) const {
  switch (m_Kind) {
    case Kind::Vertical:
      return AtPosition(point.y);
    case Kind::Radial:
      return AtPosition((point - m_Centre).Length());
    case Kind::Solid:
      break;
  }
  return m_Stops.front().color;
}

Paint Paint::Fade(float factor) const {
  Paint faded = *this;
  for (Stop& stop : faded.m_Stops) stop.color.a *= factor;
  return faded;
}

engine::Color Paint::AtPosition(float position) const {
  if (position <= m_Stops.front().position) return m_Stops.front().color;
  for (std::size_t i = 1; i < m_Stops.size(); ++i) {
    const Stop& low = m_Stops[i - 1];
    const Stop& high = m_Stops[i];
    // The strict comparison lets two stops share a position for a hard step: with stops at 0, 5, 5
    // and 10, position 5 already takes the third stop's colour.
    if (position < high.position) {
      const float span = high.position - low.position;
      return ColorSpace::Mix(low.color, high.color, span > 0.0f ? (position - low.position) / span : 1.0f);
    }
  }
  return m_Stops.back().color;
}

}  // namespace app::art
