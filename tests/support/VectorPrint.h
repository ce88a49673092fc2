#pragma once
#include <ostream>

#include "engine/core/Vector2.h"

namespace engine {

// A position in a failure message as (x, y), not as its bytes.
inline void PrintTo(const Vector2& v, std::ostream* out) { *out << "(" << v.x << ", " << v.y << ")"; }

}  // namespace engine
