#pragma once
#include "board/Game.h"
#include "engine/io/Json.h"

// The saved progress record: the ten members of Game in declaration order, the state as
// its integer.
namespace board {

// The goals a saved record may hold: the game starts at a small one and raises it by one
// per goal reached, so a goal outside these was not made by a game.
inline constexpr std::int32_t kMinTargetNumber = 2;
inline constexpr std::int32_t kMaxTargetNumber = 1000;

void to_json(engine::Json& json, const Game& game);
// Every member is required and must fit its field, and the counts and the goal must lie in
// the ranges a game can reach (0 to the int32 limit; a goal from kMinTargetNumber to
// kMaxTargetNumber); otherwise the JSON exception is raised, which the JSON service turns
// into nothing read.
void from_json(const engine::Json& json, Game& game);

}  // namespace board
