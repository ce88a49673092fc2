/*
 * Writes a finished game as a JSON object and reads one back, checking values only on reading.
 * Reading fills the target member by member, so an exception can leave it partly overwritten.
 */
#include "persistence/BestGame.h"

#include <cctype>
#include <string>
#include <variant>

#include "board/GameRecord.h"
#include "persistence/JsonShape.h"

namespace persistence {
namespace {

void Refuse(const engine::Json& json, const std::string& why) {
  throw engine::Json::other_error::create(501, "a best game " + why, &json);
}

bool IsDate(const std::string& text) {
  // The size test comes first so that indexes 4 and 7 exist.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i == 4 || i == 7) continue;
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
  }
  return true;
}

}  // namespace

void to_json(engine::Json& json, const BestGame& game) {
  json = engine::Json::object();
  json["score"] = game.score;
  json["bestNumber"] = game.bestNumber;
  json["date"] = game.date;
  // Without a record the key is left out, not written as null, which from_json reads back as no
  // record.
  if (game.record) json["record"] = *game.record;
}

void from_json(const engine::Json& json, BestGame& game) {
  if (!json.is_object()) Refuse(json, "must be an object");
  ReadMember(json, "score", game.score);
  ReadMember(json, "bestNumber", game.bestNumber);
  ReadMember(json, "date", game.date);
  if (game.score < 0) Refuse(json, "has a score below zero");
  if (game.bestNumber < 0) Refuse(json, "has a number below zero");
  if (!IsDate(game.date)) Refuse(json, "has a date not of the form YYYY-MM-DD");
  // Drops a record the target held before, since a missing key returns on the next line.
  game.record.reset();
  if (!json.contains("record")) return;
  std::string record;
  ReadMember(json, "record", record);
  // Length is tested before parsing, so an overlong text costs no parse.
  if (record.size() > BestGame::kMaxRecordLength) Refuse(json, "has a record longer than it keeps");
  if (std::holds_alternative<std::string>(board::GameRecord::Parse(record))) Refuse(json, "has a malformed record");
  game.record = std::move(record);
}

}  // namespace persistence
