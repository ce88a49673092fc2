#pragma once

namespace engine {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutSine, OutBack, InBack };

// Eased progress for t in [0, 1].
float Evaluate(Ease ease, float t);

// The ease a tween has when nobody sets one.
constexpr Ease kDefaultEase = Ease::OutQuad;

}  // namespace engine
