/*
 * Each voice turns its start and ringing time into frames, then computes one envelope-shaped
 * sample per frame and mixes it into the buffer. Since voices only add, notes may overlap and come
 * in any order. The buffer decides what happens to a tail that runs past its end: a looping one
 * wraps it, any other drops it.
 */
#include "Voices.h"

#include <cmath>
#include <complex>
#include <cstddef>

namespace synth {
namespace {
constexpr double kTwoPi = 6.283185307179586;
constexpr double kInaudible = 3.0e-5;  // about -90 dB
constexpr double kDt = 1.0 / SampleBuffer::kRate;

// The result is unsigned, so seconds must not be negative; the music moves a pad that would begin
// before 0 to the end of its loop first.
std::size_t FrameAt(double seconds) { return static_cast<std::size_t>(std::lround(seconds * SampleBuffer::kRate)); }

// A raised-cosine rise: no corner at the start, so no click.
double Rise(double t, double attack) {
  if (t >= attack) return 1.0;
  return 0.5 - 0.5 * std::cos(3.141592653589793 * t / attack);
}

// Seconds until an exponential decay from level 1 with time constant tau is inaudible.
double RingTime(double tau) { return -std::log(kInaudible) * tau; }

}  // namespace

void AddChime(SampleBuffer& buffer, double start, double hertz, float amplitude, double decay, float pan) {
  const double indexDecay = decay * 0.3;
  const double total = RingTime(decay);
  const std::size_t first = FrameAt(start);
  const std::size_t count = FrameAt(total);
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) * kDt;
    const double env = Rise(t, 0.002) * std::exp(-t / decay);
    // The index falls from 1.85 towards 0.25, so a bright strike mellows into a nearly pure tone
    // that keeps a little colour.
    const double index = 1.6 * std::exp(-t / indexDecay) + 0.25;
    // A modulator at twice the carrier puts the sidebands on odd harmonics only, which gives the
    // hollow, bell-like tone.
    const double mod = index * std::sin(kTwoPi * 2.0 * hertz * t);
    const double v = std::sin(kTwoPi * hertz * t + mod);
    buffer.AddPanned(first + i, static_cast<float>(amplitude * env * v), pan);
  }
}

void AddSoftKey(SampleBuffer& buffer, double start, double hertz, double length, float amplitude, float pan) {
  const double decay = 0.9;
  const double release = 0.35;
  const std::size_t first = FrameAt(start);
  // While held, the envelope sinks towards 0.35 rather than zero, so it is the release that ends
  // the note and sets how long it rings past length.
  const std::size_t count = FrameAt(length + RingTime(release));
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) * kDt;
    double env = Rise(t, 0.006) * (0.35 + 0.65 * std::exp(-t / decay));
    // This factor starts from 1 at t = length, so the release joins the held level without a step.
    if (t > length) env *= std::exp(-(t - length) / release);
    const double index = 1.1 * std::exp(-t / 0.25) + 0.15;
    const double mod = index * std::sin(kTwoPi * hertz * t);
    const double v = std::sin(kTwoPi * hertz * t + mod);
    buffer.AddPanned(first + i, static_cast<float>(amplitude * env * v), pan);
  }
}

void AddPadNote(SampleBuffer& buffer, double start, double hertz, double length, float amplitude) {
  constexpr int kHarmonics = 5;
  constexpr double kDetune = 0.0025;  // about 4 cents each way
  const double attack = 1.2;
  const double release = 0.9;
  const std::size_t first = FrameAt(start);
  const std::size_t count = FrameAt(length + RingTime(release));
  // Ten oscillators over many seconds: they turn as rotating phasors, one complex
  // multiply per sample instead of a sine each.
  std::complex<double> left[kHarmonics];
  std::complex<double> right[kHarmonics];
  std::complex<double> stepLeft[kHarmonics];
  std::complex<double> stepRight[kHarmonics];
  double harmonicGain[kHarmonics];
  double gainSum = 0.0;
  for (int h = 0; h < kHarmonics; ++h) {
    const double n = h + 1.0;
    harmonicGain[h] = 1.0 / std::pow(n, 1.8);
    gainSum += harmonicGain[h];
    // The harmonics start at different phases on each side, so the first sum is not zero; the slow
    // rise from zero keeps that from clicking.
    left[h] = std::polar(1.0, n);
    right[h] = std::polar(1.0, 2.0 * n);
    // Each step is the angle a harmonic turns in one frame. At 440 Hz the sides run at 438.9 and
    // 441.1 Hz, so they drift slowly against each other.
    stepLeft[h] = std::polar(1.0, kTwoPi * hertz * (1.0 - kDetune) * n * kDt);
    stepRight[h] = std::polar(1.0, kTwoPi * hertz * (1.0 + kDetune) * n * kDt);
  }
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) * kDt;
    double env = Rise(t, attack);
    if (t > length) env *= std::exp(-(t - length) / release);
    // A slow swell keeps a held chord from sounding static.
    env *= 0.85 + 0.15 * std::sin(kTwoPi * 0.2 * t);
    double sumLeft = 0.0;
    double sumRight = 0.0;
    for (int h = 0; h < kHarmonics; ++h) {
      sumLeft += harmonicGain[h] * left[h].imag();
      sumRight += harmonicGain[h] * right[h].imag();
      left[h] *= stepLeft[h];
      right[h] *= stepRight[h];
    }
    // Rounding would slowly change the phasors' length; pull them back now and then.
    if (i % 4096 == 4095) {
      for (int h = 0; h < kHarmonics; ++h) {
        left[h] /= std::abs(left[h]);
        right[h] /= std::abs(right[h]);
      }
    }
    // Dividing by the sum of the harmonic gains, about 1.56, keeps the pad within amplitude even
    // if all the harmonics peak together.
    const double scale = amplitude * env / gainSum;
    buffer.Add(first + i, 0, static_cast<float>(scale * sumLeft));
    // A mono buffer gets only the left set of oscillators, as it has no channel 1 to write to.
    if (buffer.Channels() > 1) buffer.Add(first + i, 1, static_cast<float>(scale * sumRight));
  }
}

void AddBassNote(SampleBuffer& buffer, double start, double hertz, double length, float amplitude) {
  const double release = 0.25;
  const std::size_t first = FrameAt(start);
  const std::size_t count = FrameAt(length + RingTime(release));
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) * kDt;
    // The level settles from 1 to 0.6 while held, giving the note a soft pluck at its front.
    double env = Rise(t, 0.04) * (0.6 + 0.4 * std::exp(-t / 0.6));
    if (t > length) env *= std::exp(-(t - length) / release);
    const double v = std::sin(kTwoPi * hertz * t) + 0.2 * std::sin(kTwoPi * 2.0 * hertz * t);
    buffer.AddPanned(first + i, static_cast<float>(amplitude * env * v), 0.0f);
  }
}

void AddGlide(SampleBuffer& buffer, double start, double fromHertz, double toHertz, double glide, float amplitude,
              double decay) {
  const std::size_t first = FrameAt(start);
  const std::size_t count = FrameAt(RingTime(decay));
  const double ratio = toHertz / fromHertz;
  double phase = 0.0;
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) * kDt;
    // Equal times give equal pitch ratios: halfway from 160 to 55 Hz the pitch is about 93.8 Hz,
    // not 107.5. With glide at 0 the first branch is never taken, so nothing divides by zero.
    const double hertz = t < glide ? fromHertz * std::pow(ratio, t / glide) : toHertz;
    const double env = Rise(t, 0.002) * std::exp(-t / decay);
    buffer.AddPanned(first + i, static_cast<float>(amplitude * env * std::sin(phase)), 0.0f);
    // Phase is summed frame by frame because the frequency changes; sin(kTwoPi * hertz * t) would
    // apply each new frequency to all the time already passed and bend the pitch wrongly.
    phase += kTwoPi * hertz * kDt;
  }
}

}  // namespace synth
