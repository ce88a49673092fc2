#pragma once

namespace framework {

class MathHelper {
 public:
  // Raised to min first, then lowered to max: when min > max the answer is max.
  static constexpr int ClampInt(int value, int min, int max) {
    const int raised = value < min ? min : value;
    return raised > max ? max : raised;
  }
};

}  // namespace framework
