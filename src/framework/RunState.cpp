/*
 * Puts the run-wide state back to its starting values and keeps the list of singleton resets
 * needed for that. Each reset is a plain function pointer, so singletons of any type can be
 * cleared without including their headers.
 */
#include "framework/RunState.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "board/Board.h"
#include "board/Empty.h"
#include "board/Game.h"
#include "board/PlayRecord.h"
#include "board/PlayerSettings.h"
#include "board/TempData.h"
#include "engine/loop/FrameLoop.h"
#include "framework/CameraHelper.h"
#include "framework/Components.h"
#include "framework/Controllers.h"
#include "framework/EventController.h"

namespace framework {
namespace {

struct Singletons {
  std::mutex lock;
  // Reset leaves this list filled, because Singleton::Keep registers only once per type in a
  // process.
  std::vector<void (*)()> resets;
};

Singletons& S() {
  static Singletons s;
  return s;
}

}  // namespace

void RunState::Reset() {
  engine::FrameLoop::ResetAll();
  {
    Singletons& s = S();
    // The lock is held while the resets run, so a reset must not call AddSingleton, which takes
    // the same mutex.
    const std::lock_guard<std::mutex> guard(s.lock);
    for (const auto reset : s.resets) reset();
  }
  Controllers::Clear();
  EventController::SetUpdateStep(0);
  CameraHelper::SetMainCam(nullptr);
  Components::RemoveAll();
  Components::TestStaticEmpty = board::Empty{};
  Components::GameBoard = board::Board{};
  Components::GameData = board::Game{};
  Components::Temp = board::TempData{};
  Components::Record = board::PlayRecord{};
  Components::Settings = board::PlayerSettings{};
}

void RunState::AddSingleton(void (*resetSingleton)()) {
  Singletons& s = S();
  const std::lock_guard<std::mutex> guard(s.lock);
  if (std::find(s.resets.begin(), s.resets.end(), resetSingleton) == s.resets.end()) s.resets.push_back(resetSingleton);
}

}  // namespace framework
