#pragma once

namespace engine {

class AudioClip;

// What AudioDevice takes from the platform: the sound output itself. On the desktop,
// SDL_mixer on the system's audio device, closed while nothing sounds
// (engine/audio/desktop); in the browser, OpenAL on the Web Audio API, opened at the
// player's first tap or key (engine/audio/web). AudioDevice keeps the record of what was
// played and the music's state (the clip set, playing or paused) and calls this to sound
// it; the output reads that state back through AudioDevice.
class AudioOutput {
 public:
  // Starts a session's output (the last one has been closed): none when headless.
  static void Open(bool headless);
  // Stops every sound and lets the output go.
  static void Close();
  // Opens a sleeping device now; false when it does not open.
  static bool Wake();
  // Puts the device to sleep when no effect sounds; called while no music plays.
  static void SleepIfSilent();

  enum class State {
    // Nothing can sound before the next Open: headless, or no sound hardware.
    Silent,
    // Nothing sounds yet: a page before the player's first tap or key.
    Waiting,
    // The session sounds, but the device is closed while nothing does.
    Asleep,
    Open,
  };
  static State Now();

  static void PlayOneShot(const AudioClip& clip);
  // Loops the clip on the music channel from its start; AudioDevice has set it as the loop.
  static void PlayLoop(const AudioClip& clip);
  static void PauseLoop();
  // Carries the loop on from where it was paused; AudioDevice has set it playing again.
  static void ResumeLoop(const AudioClip& clip);
};

}  // namespace engine
