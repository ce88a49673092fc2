/*
 * Each channel runs through four parallel combs, whose average then passes two all-passes in
 * series. Only the echoes come out, so the caller mixes in the dry signal. The delay lines persist
 * between calls, so frames must arrive in order and a new sound needs a new Reverb.
 */
#include "Reverb.h"

namespace synth {
namespace {
// Mutually prime delay lengths in frames at 44.1 kHz, so that the echoes never line up
// into an audible pitch.
constexpr std::size_t kCombLengths[] = {1116, 1277, 1422, 1557};
constexpr std::size_t kAllPassLengths[] = {556, 341};
constexpr std::size_t kStereoSpread = 23;
constexpr float kAllPassGain = 0.5f;
}  // namespace

Reverb::Reverb(float roomFeedback, float damping) : m_Feedback(roomFeedback), m_Damping(damping) {
  for (const std::size_t n : kCombLengths) {
    m_CombsLeft.push_back(Comb{std::vector<float>(n, 0.0f)});
    m_CombsRight.push_back(Comb{std::vector<float>(n + kStereoSpread, 0.0f)});
  }
  for (const std::size_t n : kAllPassLengths) {
    m_AllPassesLeft.push_back(AllPass{std::vector<float>(n, 0.0f)});
    m_AllPassesRight.push_back(AllPass{std::vector<float>(n + kStereoSpread, 0.0f)});
  }
}

float Reverb::ProcessChannel(std::vector<Comb>& combs, std::vector<AllPass>& allPasses, float input) {
  float out = 0.0f;
  for (Comb& c : combs) {
    const float delayed = c.line[c.pos];
    // A one-pole low-pass inside the loop dulls each repeat more than the last. Its gain is at
    // most 1, so m_Feedback below 1 lets the tail die away.
    c.store = delayed * (1.0f - m_Damping) + c.store * m_Damping;
    c.line[c.pos] = input + c.store * m_Feedback;
    c.pos = (c.pos + 1) % c.line.size();
    out += delayed;
  }
  out /= static_cast<float>(combs.size());
  for (AllPass& a : allPasses) {
    const float delayed = a.line[a.pos];
    // The line must take the stage's input before out is overwritten with its output.
    a.line[a.pos] = out + delayed * kAllPassGain;
    out = delayed - out * kAllPassGain;
    a.pos = (a.pos + 1) % a.line.size();
  }
  return out;
}

void Reverb::Process(float inLeft, float inRight, float& outLeft, float& outRight) {
  outLeft = ProcessChannel(m_CombsLeft, m_AllPassesLeft, inLeft);
  outRight = ProcessChannel(m_CombsRight, m_AllPassesRight, inRight);
}

}  // namespace synth
