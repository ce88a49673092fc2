#include "Effects.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "Noise.h"
#include "StateVariableFilter.h"
#include "Voices.h"

namespace synth {
namespace {
constexpr double kDt = 1.0 / SampleBuffer::kRate;

double Hertz(int midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0); }

// Noise through a band-pass at a fixed centre, shaped by an exponential decay.
void AddNoiseBurst(SampleBuffer& buffer, double start, double seconds, float centre, float q, float amplitude,
                   double decay, std::uint32_t seed) {
  Noise noise(seed);
  StateVariableFilter filter(q);
  filter.SetCutoff(centre);
  const auto first = static_cast<std::size_t>(std::lround(start * SampleBuffer::kRate));
  const auto count = static_cast<std::size_t>(std::lround(seconds * SampleBuffer::kRate));
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) * kDt;
    filter.Process(noise.Next());
    const double env = std::min(1.0, t / 0.0005) * std::exp(-t / decay);
    buffer.Add(first + i, 0, static_cast<float>(amplitude * env * filter.BandPass()));
  }
}

SampleBuffer Finish(SampleBuffer buffer, float peakDb, double fadeOut) {
  buffer.FadeEdges(0.001, fadeOut);
  buffer.NormaliseTo(peakDb);
  return buffer;
}

}  // namespace

// A soft click: a short high blip over a tick of noise, with a little body beneath.
SampleBuffer MakeButton() {
  SampleBuffer b(0.08, 1, false);
  AddGlide(b, 0.0, 1900.0, 1300.0, 0.012, 0.6f, 0.010);
  AddGlide(b, 0.0, 620.0, 520.0, 0.02, 0.35f, 0.018);
  AddNoiseBurst(b, 0.0, 0.03, 3200.0f, 1.2f, 0.9f, 0.003, 11);
  return Finish(std::move(b), -6.0f, 0.015);
}

// A rising chime: an arpeggio up a major chord, each note a bell that rings on.
SampleBuffer MakeMerge() {
  SampleBuffer b(0.9, 1, false);
  const int notes[] = {84, 88, 91, 96};  // C6 E6 G6 C7
  for (int i = 0; i < 4; ++i) {
    const double start = 0.055 * i;
    AddChime(b, start, Hertz(notes[i]), 0.5f - 0.06f * i, 0.22, 0.0f);
    // An octave below, softer, gives the chime warmth.
    AddChime(b, start, Hertz(notes[i] - 12), 0.18f, 0.16, 0.0f);
  }
  return Finish(std::move(b), -3.0f, 0.08);
}

// A crunchy break: a thump with falling pitch under a crackle of short noise grains.
SampleBuffer MakeBreak() {
  SampleBuffer b(0.5, 1, false);
  AddGlide(b, 0.0, 160.0, 55.0, 0.14, 0.8f, 0.085);
  AddNoiseBurst(b, 0.0, 0.2, 1400.0f, 0.7f, 1.2f, 0.035, 21);

  // Grains thin out over time like fragments settling; each is held-sample noise,
  // which gives the gritty edge of something cracking.
  Noise timing(22);
  Noise grain(23);
  double when = 0.004;
  for (int g = 0; g < 34 && when < 0.34; ++g) {
    const auto first = static_cast<std::size_t>(std::lround(when * SampleBuffer::kRate));
    const double length = 0.003 + 0.007 * timing.NextUnit();
    const auto count = static_cast<std::size_t>(length * SampleBuffer::kRate);
    const float level = static_cast<float>(0.55 * std::exp(-when / 0.12));
    StateVariableFilter filter(1.5f);
    filter.SetCutoff(900.0f + 2600.0f * timing.NextUnit());
    float held = 0.0f;
    const int hold = 2 + static_cast<int>(6.0f * timing.NextUnit());
    for (std::size_t i = 0; i < count; ++i) {
      if (i % static_cast<std::size_t>(hold) == 0) held = grain.Next();
      filter.Process(held);
      const double env = std::exp(-static_cast<double>(i) / static_cast<double>(count) * 3.0);
      b.Add(first + i, 0, static_cast<float>(level * env * filter.BandPass() * 2.0));
    }
    when += 0.004 + 0.02 * timing.NextUnit() * (1.0 + when * 6.0);
  }
  return Finish(std::move(b), -3.0f, 0.05);
}

// A reverse whoosh that swells up and stops, followed by a falling blip: time running
// backwards.
SampleBuffer MakeUndo() {
  SampleBuffer b(0.46, 1, false);
  const double whoosh = 0.26;
  Noise noise(31);
  StateVariableFilter filter(2.0f);
  const auto count = static_cast<std::size_t>(whoosh * SampleBuffer::kRate);
  for (std::size_t i = 0; i < count; ++i) {
    const double x = static_cast<double>(i) / static_cast<double>(count);
    filter.SetCutoff(static_cast<float>(2600.0 * std::pow(400.0 / 2600.0, x)));
    filter.Process(noise.Next());
    // The swell ends with a quick but rounded cut, not a step.
    const double swell = x * x * x;
    const double cut = x > 0.9 ? 0.5 + 0.5 * std::cos(3.141592653589793 * (x - 0.9) / 0.1) : 1.0;
    b.Add(i, 0, static_cast<float>(1.4 * swell * cut * filter.BandPass()));
  }
  AddGlide(b, 0.2, 880.0, 330.0, 0.16, 0.45f, 0.07);
  return Finish(std::move(b), -3.0f, 0.04);
}

// A dull short thud: low, quickly damped, with a muffled knock on top.
SampleBuffer MakeWrong() {
  SampleBuffer b(0.22, 1, false);
  AddGlide(b, 0.0, 110.0, 70.0, 0.06, 0.8f, 0.05);
  AddGlide(b, 0.0, 220.0, 150.0, 0.05, 0.3f, 0.03);
  AddNoiseBurst(b, 0.0, 0.06, 350.0f, 0.8f, 1.0f, 0.012, 41);
  return Finish(std::move(b), -4.0f, 0.03);
}

// A gentle descending phrase down the pentatonic scale, the last note held longest.
SampleBuffer MakeGameOver() {
  SampleBuffer b(1.42, 1, false);
  const int notes[] = {79, 76, 74, 72};  // G5 E5 D5 C5
  for (int i = 0; i < 4; ++i) {
    const double start = 0.22 * i;
    const double length = i == 3 ? 0.4 : 0.16;
    AddSoftKey(b, start, Hertz(notes[i]), length, 0.5f, 0.0f);
    AddSoftKey(b, start, Hertz(notes[i] - 12), length, 0.2f, 0.0f);
  }
  return Finish(std::move(b), -3.0f, 0.25);
}

}  // namespace synth
