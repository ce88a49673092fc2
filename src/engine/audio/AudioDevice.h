#pragma once
#include <string>
#include <vector>

namespace engine {

class AudioClip;

// The game's sound output: overlapping one-shot effects, and one music channel for a
// looping background clip. Every play is recorded by clip name whether or not a device
// sounds it, so that tests and the game's state dump can tell what was heard.
//
// A headless run opens no device and only records. The device itself is the platform's
// (AudioOutput). A window run opens SDL_mixer on the system's audio device; if there is
// none, it logs one line and goes on recording only, silent but otherwise the same. The
// device is closed while nothing sounds (the sound switched off, the music paused and the
// last effect over) and opened again at the next sound, so that a silent game leaves no
// mixing thread running. A browser page opens OpenAL at the player's first tap or key.
class AudioDevice {
 public:
  static constexpr int kFrequency = 44100;
  static constexpr int kChannels = 2;

  // Starts a fresh session (an open device is closed first, the record is emptied).
  static void Open(bool headless);
  // Stops every sound and releases the device; the record stays readable.
  static void Close();
  // Whether sound reaches a device (false while only recording).
  static bool IsSounding();
  // Whether the device is open right now. It sleeps (closed, with its mixing thread)
  // while no music plays and no effect sounds, and opens again at the next sound.
  static bool IsDeviceOpen();
  // Once a frame: puts the device to sleep when nothing sounds.
  static void Update();
  // Opens a sleeping device now (a clip decoded while it is open gets the mixer's own
  // chunk). False when the session sounds nothing.
  static bool Wake();
  // Whether nothing can sound before the next Open: a headless run, or a window without
  // sound hardware. (A browser page opens its sound at the first tap, so it never says so.)
  static bool SoundsNothingThisSession();

  // Plays the clip once; it overlaps whatever else is playing. When every effect
  // channel is busy, the one that started first gives way.
  static void PlayOneShot(const AudioClip& clip);

  // Loops the clip on the music channel from its start, replacing any music; a streamed
  // clip plays from its file. The clip must stay alive while it plays.
  static void PlayLoop(const AudioClip& clip);
  // Pauses the music where it is; Resume carries on from there.
  static void Pause();
  static void Resume();
  // Whether the music is playing (set and not paused).
  static bool IsPlaying();
  // The name of the music clip last set by PlayLoop, empty when there is none.
  static const std::string& LoopClipName();
  // The music clip last set by PlayLoop, nullptr when there is none.
  static const AudioClip* LoopClip();

  // The names of the clips played once, oldest first (the newest 1024 of a session).
  static const std::vector<std::string>& PlayedClipNames();
  static void ClearPlayedClipNames();
};

}  // namespace engine
