#pragma once
#include "SampleBuffer.h"

// The instruments of the game's sounds. Each adds one note into a buffer, starting at
// a time in seconds; a note rings until its envelope is inaudible (below -90 dB), so
// nothing is cut off with a click.
namespace synth {

// A bright FM chime (harmonic 1:2 ratio, the brightness dies away faster than the note).
void AddChime(SampleBuffer& buffer, double start, double hertz, float amplitude, double decay, float pan);

// A soft electric-piano key: FM at 1:1 with a gentle index, held for length seconds and
// then released.
void AddSoftKey(SampleBuffer& buffer, double start, double hertz, double length, float amplitude, float pan);

// A warm pad note: a few harmonics of two slightly detuned oscillators spread left and
// right, slow attack and release.
void AddPadNote(SampleBuffer& buffer, double start, double hertz, double length, float amplitude);

// A round bass note: a sine with a touch of second harmonic.
void AddBassNote(SampleBuffer& buffer, double start, double hertz, double length, float amplitude);

// A sine whose pitch glides exponentially from one frequency to another over glide
// seconds, with a fast attack and an exponential decay.
void AddGlide(SampleBuffer& buffer, double start, double fromHertz, double toHertz, double glide, float amplitude,
              double decay);

}  // namespace synth
