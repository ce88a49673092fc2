#pragma once
#include <any>

namespace engine {
class GameObject;
}

namespace framework {

// The payload of a raise, copied for every handler. The sender is the raiser's own scene
// object (a button's raise carries the button's object); the five values are whatever
// the event needs, empty when not given. Small values such as an int are held without
// touching the heap, so a raise with them allocates nothing.
struct EventParam {
  engine::GameObject* sender = nullptr;
  std::any p0;
  std::any p1;
  std::any p2;
  std::any p3;
  std::any p4;

  EventParam() = default;
  explicit EventParam(engine::GameObject* sender, std::any p0 = {}, std::any p1 = {}, std::any p2 = {},
                      std::any p3 = {}, std::any p4 = {})
      : sender(sender), p0(std::move(p0)), p1(std::move(p1)), p2(std::move(p2)), p3(std::move(p3)), p4(std::move(p4)) {}
};

}  // namespace framework
