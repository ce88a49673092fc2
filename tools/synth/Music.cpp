#include "Music.h"

#include <cmath>
#include <cstddef>
#include <vector>

#include "Reverb.h"
#include "Voices.h"

namespace synth {
namespace {
constexpr double kBeat = 60.0 / 96.0;
constexpr int kBeatsPerChord = 8;
constexpr int kChords = 4;
constexpr double kLoopSeconds = kBeat * kBeatsPerChord * kChords;  // 20 s
constexpr float kPeakDb = -10.0f;

double Hertz(int midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0); }

struct Chord {
  int bass;
  int pad[4];
};

// Every note is drawn from C D E G A, so the chords stay open and never clash with the
// melody: Cadd9, Am7, D9sus, G6/9.
constexpr Chord kProgression[kChords] = {
    {36, {55, 60, 62, 64}},
    {45, {57, 60, 64, 67}},
    {38, {57, 60, 62, 64}},
    {43, {55, 57, 62, 64}},
};

struct MelodyNote {
  double beat;
  int note;
  double beats;
};

constexpr MelodyNote kMelody[] = {
    {0.0, 76, 1.5},  {1.5, 74, 0.5},  {2.0, 72, 1.0},  {3.0, 74, 1.0},  {4.0, 76, 2.0},  {6.0, 79, 2.0},
    {8.0, 81, 1.5},  {9.5, 79, 0.5},  {10.0, 76, 1.0}, {11.0, 74, 1.0}, {12.0, 76, 3.0}, {16.0, 74, 1.0},
    {17.0, 76, 1.0}, {18.0, 79, 1.5}, {19.5, 81, 0.5}, {20.0, 79, 2.0}, {22.0, 76, 2.0}, {24.0, 74, 1.5},
    {25.5, 76, 0.5}, {26.0, 74, 1.0}, {27.0, 72, 1.0}, {28.0, 74, 3.0},
};

void AddBackingAndMelody(SampleBuffer& dry) {
  for (int c = 0; c < kChords; ++c) {
    const Chord& chord = kProgression[c];
    const double start = c * kBeatsPerChord * kBeat;
    // Pads start a little early and overlap the next chord, so the harmony never thins.
    const double padStart = start - 0.4;
    const double padLength = kBeatsPerChord * kBeat;
    for (const int note : chord.pad) {
      AddPadNote(dry, padStart < 0.0 ? padStart + kLoopSeconds : padStart, Hertz(note), padLength, 0.16f);
    }
    AddBassNote(dry, start, Hertz(chord.bass), 4 * kBeat - 0.1, 0.22f);
    AddBassNote(dry, start + 4 * kBeat, Hertz(chord.bass + 7), 4 * kBeat - 0.1, 0.16f);
  }
  int index = 0;
  for (const MelodyNote& m : kMelody) {
    // A slight alternation across the stereo field makes the line breathe.
    const float pan = (index++ % 2 == 0) ? -0.15f : 0.15f;
    AddSoftKey(dry, m.beat * kBeat, Hertz(m.note), m.beats * kBeat * 0.9, 0.2f, pan);
  }
}

// The room is run over the loop three times and only the last pass is kept: by then its
// tail from the loop's end has filled in its start, as it will when the loop repeats.
void AddRoom(SampleBuffer& mix) {
  const SampleBuffer dry = mix;
  Reverb room(0.82f, 0.35f);
  constexpr int kWarmPasses = 2;
  constexpr float kWet = 0.35f;
  for (int pass = 0; pass <= kWarmPasses; ++pass) {
    for (std::size_t f = 0; f < dry.Frames(); ++f) {
      float left = 0.0f;
      float right = 0.0f;
      room.Process(dry.Sample(f, 0), dry.Sample(f, 1), left, right);
      if (pass == kWarmPasses) {
        mix.Set(f, 0, dry.Sample(f, 0) + kWet * left);
        mix.Set(f, 1, dry.Sample(f, 1) + kWet * right);
      }
    }
  }
}

}  // namespace

SampleBuffer MakeMusic() {
  SampleBuffer music(kLoopSeconds, 2, true);
  AddBackingAndMelody(music);
  AddRoom(music);
  music.NormaliseTo(kPeakDb);
  return music;
}

}  // namespace synth
