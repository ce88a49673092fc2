#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace app {

// The built-in player of --autoplay: whenever the board waits for a tap it taps a tile of
// the largest group (ties: the lowest row, then the lowest column) through the pointer
// path, confirms a new-target notice, resumes a game that a pause of the application
// paused, and starts the next game after a game over, each as soon as the screens allow.
// After its last merge has settled, or once as many games as merges asked for have
// ended, it asks the program to quit. In a window it leaves a pause between moves, so
// that it can be watched.
class AutoPlayer {
 public:
  AutoPlayer(int merges, bool paced);

  // Called before every frame's steps; taps go in here.
  void BeforeFrame();
  // Called after every frame.
  void AfterFrame() { ++m_Frames; }
  // {"moves":N,"games":N,"bestNumber":N,"frames":N,"score":N}: the merges made, the games
  // played to their end, the best number reached, the frames run and the score of the
  // game on the board.
  std::string ResultLine() const;

  int moves() const { return m_Moves; }
  int games() const { return m_Games; }

  // The cell to tap on a board of these numbers ([row][col], row 0 at the bottom): the
  // lowest-row, then lowest-column cell of the largest group of equal, orthogonally
  // connected numbers. False when no group has two tiles.
  static bool ChooseCell(const std::vector<std::vector<std::int32_t>>& numbers, std::int32_t& row, std::int32_t& col);

 private:
  void ListenToHub();
  // Presses the button of the event when it is on screen; when the scene has no button
  // for it at all (an interface without that screen), does what the button leads to.
  void Confirm(const char* event, void (*withoutButton)());
  bool ReadyForNextStep();

  int m_Merges = 0;
  bool m_Paced = false;
  int m_Moves = 0;
  int m_Games = 0;
  long long m_Frames = 0;
  std::int32_t m_HubId = 0;
  bool m_TargetNotice = false;
  bool m_GameOver = false;
  bool m_TapSent = false;
  double m_NextStepAt = 0.0;
  std::vector<std::vector<std::int32_t>> m_Numbers;
};

}  // namespace app
