#include "persistence/GameJson.h"

#include <cstdint>
#include <limits>
#include <string>

#include "persistence/JsonShape.h"

namespace board {
namespace {

using persistence::ReadMember;

// Anyone with the shipped pass phrases can write a valid record, so a value is taken only
// inside the range the game itself can reach; a record with one outside reads as missing.
void CheckRange(const char* name, std::int32_t value, std::int32_t low, std::int32_t high) {
  if (value < low || value > high) {
    throw engine::Json::out_of_range::create(
        406, std::string("member '") + name + "' is outside " + std::to_string(low) + " to " + std::to_string(high),
        nullptr);
  }
}

}  // namespace

void to_json(engine::Json& json, const Game& game) {
  json = engine::Json::object();
  // Its ten members in room made at once: the progress is saved after every move.
  json.get_ref<engine::Json::object_t&>().reserve(10);
  json["lastVersion"] = game.lastVersion;
  json["state"] = static_cast<std::int32_t>(game.state);
  json["countAppPlay"] = game.countAppPlay;
  json["score"] = game.score;
  json["bestScore"] = game.bestScore;
  json["star"] = game.star;
  json["isNewBest"] = game.isNewBest;
  json["isSound"] = game.isSound;
  json["bestNumber"] = game.bestNumber;
  json["targetNumber"] = game.targetNumber;
}

void from_json(const engine::Json& json, Game& game) {
  if (!json.is_object()) throw engine::Json::type_error::create(302, "a progress record must be an object", &json);
  std::int32_t state = 0;
  ReadMember(json, "lastVersion", game.lastVersion);
  ReadMember(json, "state", state);
  ReadMember(json, "countAppPlay", game.countAppPlay);
  ReadMember(json, "score", game.score);
  ReadMember(json, "bestScore", game.bestScore);
  ReadMember(json, "star", game.star);
  ReadMember(json, "isNewBest", game.isNewBest);
  ReadMember(json, "isSound", game.isSound);
  ReadMember(json, "bestNumber", game.bestNumber);
  ReadMember(json, "targetNumber", game.targetNumber);
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  CheckRange("countAppPlay", game.countAppPlay, 0, kMax);
  CheckRange("score", game.score, 0, kMax);
  CheckRange("bestScore", game.bestScore, 0, kMax);
  CheckRange("star", game.star, 0, kMax);
  CheckRange("bestNumber", game.bestNumber, 0, kMax);
  CheckRange("targetNumber", game.targetNumber, kMinTargetNumber, kMaxTargetNumber);
  game.state = static_cast<GameState>(state);
}

}  // namespace board
