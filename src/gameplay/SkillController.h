#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/time/Tween.h"
#include "framework/IController.h"
#include "framework/IEventListener.h"
#include "framework/IEventStart.h"

namespace board {
struct Tile;
}

namespace gameplay {

// The player's two helps. Undo puts the board's numbers, the score and the records back to
// how they were before the last merge, paid for with a watched rewarded video (free in the
// development editor).
// Break one removes a tile of the player's choice for starSkillBreakRequire stars: the
// break button switches the game into break-one mode, and the next tap on a tile shrinks
// and spins it away; the tiles above fall and the column is refilled as after a merge.
//
// One break runs at a time: from the tap until the refill after it has landed, further
// taps and presses of the break button are ignored, so that neither can start a second
// break, end the mode under falling tiles, or reach a tile that is still on its way.
class SkillController : public engine::Component,
                        public framework::IController,
                        public framework::IEventListener,
                        public framework::IEventStart {
 public:
  SkillController() = default;
  SkillController(const SkillController&) = delete;

  void LocateController() override;
  void SetListenEvents(framework::EventController& controller, const framework::EventsList& events) override;
  void BehaviourStart() override {}
  bool IsActive() const override;
  // A scene load takes the tiles away with this controller: a shrinking tile's break
  // must not finish on a board that is gone.
  void OnDestroy() override { StopBreak(); }

  // Takes the newest undo step back onto the board; only while waiting for a tap.
  void OnPlayUndo();
  // The rewarded video of an undo has gone: only a video watched to its end pays for it.
  void CallbackVideo(bool complete);
  // The break button: enters break-one mode when the stars suffice, or leaves it.
  void OnPlayBreakOne();
  // A tap on a tile in break-one mode.
  void OnPlayBreakOne(board::Tile& t);

  // From the tap that breaks a tile until the refill after it has landed.
  bool IsBreaking() const;
  // Drops a break that is still shrinking (a restart takes its tile off the board): its
  // completion never runs.
  void StopBreak();

 private:
  // The undo button: at once in the development editor, else after a rewarded video.
  void OnPlayUndoRequest();
  void OnBreakTweenComplete(board::Tile& t, std::int32_t cost);

  engine::Tween m_BreakTween;
};

}  // namespace gameplay
