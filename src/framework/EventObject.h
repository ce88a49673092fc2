#pragma once
#include <string>

#include "engine/core/Object.h"

namespace framework {

// A game event. It carries no data: the event is the object itself, and the hub keys its
// handler lists by the object's instance identity, so two references to one object are
// one event. Its name is what input scripts and logs call it.
class EventObject : public engine::Object {
 public:
  explicit EventObject(std::string name) : engine::Object(std::move(name)) {}
  EventObject(const EventObject&) = delete;
};

}  // namespace framework
