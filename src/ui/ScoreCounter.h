#pragma once
#include <cstdint>

namespace ui {

// The number a score label shows on its way to the score: a rise is counted up over a
// short time, eased out so that the last digits settle; a fall (an undo, a new game)
// shows at once, and so does the first score it is given (a restored game does not count up from
// nothing).
class ScoreCounter {
 public:
  static constexpr float kSeconds = 0.4f;

  // Moves the shown number toward target by seconds of time; returns the number to show.
  std::int32_t Step(std::int32_t target, float seconds);
  std::int32_t shown() const { return m_Shown; }
  bool isCounting() const { return m_Shown != m_Target; }

 private:
  bool m_Started = false;
  std::int32_t m_From = 0;
  std::int32_t m_Target = 0;
  std::int32_t m_Shown = 0;
  float m_Elapsed = 0.0f;
};

}  // namespace ui
