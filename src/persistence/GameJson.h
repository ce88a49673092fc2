#pragma once
#include "board/Game.h"
#include "engine/io/Json.h"

// The saved progress record: the ten members of Game in declaration order, the state as
// its integer.
namespace board {

void to_json(engine::Json& json, const Game& game);
// Every member is required and must fit its field, and the counts and the goal must lie in
// the ranges a game can reach (0 to the int32 limit; a goal from kMinTargetNumber to
// kMaxTargetNumber); otherwise the JSON exception is raised, which the JSON service turns
// into nothing read.
void from_json(const engine::Json& json, Game& game);

}  // namespace board
