#pragma once
#include "app/scenes/InterfaceKit.h"
#include "engine/core/Vector2.h"

namespace engine {
class GameObject;
}

namespace ui {
class DailySwitch;
}

namespace app {

// The Daily button and, in its place, the Classic button that a daily game shows instead
// (ui::DailySwitch shows the one that leads to the other game): two lesser pills of one
// size at one place.
class DailyButtons {
 public:
  struct Pair {
    engine::GameObject* daily = nullptr;
    engine::GameObject* classic = nullptr;
  };

  static Pair Build(const InterfaceKit& kit, engine::GameObject* parent, engine::Vector2 anchor, engine::Vector2 centre,
                    engine::Vector2 size, ui::DailySwitch& dailySwitch);
  // Both at a place of the side-by-side layout of a wide window.
  static void Landscape(const Pair& pair, InterfaceKit::Region region, engine::Vector2 anchor, engine::Vector2 centre);
};

}  // namespace app
