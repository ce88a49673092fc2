#pragma once
#include <cstddef>
#include <vector>

namespace synth {

// A small stereo room (parallel damped combs into series all-passes, per channel with
// slightly different lengths for width). It softens the music's pads and melody.
class Reverb {
 public:
  Reverb(float roomFeedback, float damping);

  // One stereo frame in, the wet signal out.
  void Process(float inLeft, float inRight, float& outLeft, float& outRight);

 private:
  struct Comb {
    std::vector<float> line;
    std::size_t pos = 0;
    float store = 0.0f;
  };
  struct AllPass {
    std::vector<float> line;
    std::size_t pos = 0;
  };

  float ProcessChannel(std::vector<Comb>& combs, std::vector<AllPass>& allPasses, float input);

  float m_Feedback;
  float m_Damping;
  std::vector<Comb> m_CombsLeft;
  std::vector<Comb> m_CombsRight;
  std::vector<AllPass> m_AllPassesLeft;
  std::vector<AllPass> m_AllPassesRight;
};

}  // namespace synth
