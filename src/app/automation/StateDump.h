#pragma once
#include <functional>
#include <string>

#include "engine/io/Json.h"

namespace app {

// The state of the game as one JSON object, for scripts and tools: the scene, the play
// state, the board's numbers (rows from the bottom, an empty cell as null), the progress
// record, the board's highest number, the last star award, the connectors on the board,
// the undo steps held and the game record so far; then the sections other parts of the game add, in the order
// they were added.
class StateDump {
 public:
  using Section = std::function<engine::Json()>;

  // Adds a member after the fixed ones; a section of the same name is replaced in place.
  static void AddSection(const std::string& name, Section section);
  static engine::Json Build();
  // Build() as one line of compact text.
  static std::string Line();
};

}  // namespace app
