#pragma once
#include "app/scenes/GameInterface.h"

namespace engine {
class GameObject;
}

namespace ui {
class DailyResultController;
class LeaderboardController;
class LessonController;
class ReplayController;
class ShareController;
class StatsController;
}  // namespace ui

namespace app {

// The panels that open over everything else in the game scene, in either art: the list
// of best games, the playback of one of them, the stats card, the daily game's result
// card and the first-run lesson, on a canvas of their own above
// the end-of-game screens and the still copy of the final board; the "?" button on the pause panel that opens the
// lesson again and the chart button that opens the stats; and the controllers behind them and behind the share buttons.
class GamePanels {
 public:
  struct Parts {
    // The controllers' objects, kept out of the hub until AttachControllers.
    engine::GameObject* leaderboardObject = nullptr;
    engine::GameObject* shareObject = nullptr;
    engine::GameObject* lessonObject = nullptr;
    engine::GameObject* replayObject = nullptr;
    engine::GameObject* statsObject = nullptr;
    engine::GameObject* dailyResultObject = nullptr;
    ui::LeaderboardController* leaderboard = nullptr;
    ui::ShareController* share = nullptr;
    ui::LessonController* lesson = nullptr;
    ui::ReplayController* replay = nullptr;
    ui::StatsController* stats = nullptr;
    ui::DailyResultController* dailyResult = nullptr;
  };

  // Call after GameInterface::Build, with what it made.
  static Parts Build(const GameInterface::Parts& interface, const GameInterface::SpriteLookup& sprites);
  // Puts the controllers under the hub after those already there: the lesson reads the
  // play count that the data controller loads.
  static void AttachControllers(const Parts& parts, engine::GameObject& hub);
};

}  // namespace app
