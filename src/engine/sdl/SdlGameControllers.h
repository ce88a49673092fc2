#pragma once
#include <cstddef>
#include <string>
#include <vector>

// SDL stays out of this header, as out of the platform's.
union SDL_Event;
typedef struct _SDL_GameController SDL_GameController;

namespace engine {

// The game controllers plugged in, through SDL's game-controller API (any pad SDL knows a
// mapping for): each is opened as it comes and closed as it goes, and its buttons come to
// the game as the keys they stand for, so that a pad does what the keyboard does: the
// D-pad moves like the arrow keys, A is Space (taps the focused cell, or presses the
// focused button), B is B (arms or puts away the break-one skill), Y is U (undo) and
// Start is Escape (pause and resume).
class SdlGameControllers {
 public:
  SdlGameControllers() = default;
  ~SdlGameControllers();
  SdlGameControllers(const SdlGameControllers&) = delete;
  SdlGameControllers& operator=(const SdlGameControllers&) = delete;

  // Starts SDL's game-controller part; false, with the reason, where it cannot (the game
  // then plays without pads). Pads plugged in already arrive as events after this.
  bool Init(std::string& why);
  // Looks at the pads, once a frame before the events are taken: every frame while one is
  // open (its buttons), else every kLookSeconds on the clock of now (one plugged in). SDL
  // would look at every event pump, a poll of the device lists in each frame of a game
  // that has no pad.
  void Update(double now);
  // Takes a pad's event (one plugged in or out, a button pressed); false for any other.
  bool Handle(const SDL_Event& event);
  // The key a pad's button (an SDL_GameControllerButton) stands for, or nullptr.
  static const char* KeyFor(int button);
  std::size_t openCount() const { return m_Open.size(); }

  static constexpr double kLookSeconds = 0.5;

 private:
  void CloseAll();

  std::vector<SDL_GameController*> m_Open;
  bool m_Started = false;
  double m_NextLook = 0.0;
};

}  // namespace engine
