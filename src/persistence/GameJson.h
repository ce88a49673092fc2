#pragma once
#include "board/Game.h"
#include "engine/Json.h"

// The saved progress record: the ten members of Game in declaration order, the state as
// its integer.
namespace board {

void to_json(engine::Json& json, const Game& game);
// Every member is required and must fit its field; otherwise the JSON exception is
// raised, which the JSON service turns into nothing read.
void from_json(const engine::Json& json, Game& game);

}  // namespace board
