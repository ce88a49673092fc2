#pragma once

namespace framework {

// The refreshes of the in-game interface that the layers below it ask for: the board
// rules after a new best number or an undo step, the play and skill controllers after a
// move, the spawner when a board is laid out, the sound controller when the sound is
// switched. The interface's controller registers itself under this type, so that those
// layers reach it without knowing the interface's own code; while no interface is in the
// scene the look-up answers nullptr and the refresh is skipped.
class IGameUI {
 public:
  virtual ~IGameUI() = default;
  virtual void UpdateStar() = 0;
  virtual void UpdateUndo() = 0;
  virtual void UpdateSound() = 0;
  virtual void UpdateBestNumber() = 0;
  virtual void UpdateBestScore() = 0;
  virtual void ShowInGame() = 0;
};

}  // namespace framework
