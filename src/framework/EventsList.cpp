/*
 * Creates the game's event objects and binds each to a named field of the list. Two parallel
 * tables, one of member pointers and one of names, drive both the building and the parsing. Load
 * checks a JSON object that maps field names to event names and builds the list only when every
 * check has passed, so a caller gets a complete list or nullptr with the reason in error. Packaged
 * does this once for the game's own configuration.
 */
#include "framework/EventsList.h"

#include "engine/core/Debug.h"
#include "engine/io/AssetFolder.h"
#include "engine/io/Json.h"
#include "engine/io/TextFile.h"

namespace framework {
namespace {

std::array<std::string, EventsList::kFieldCount> FieldNamesAsEventNames() {
  std::array<std::string, EventsList::kFieldCount> names;
  for (std::size_t i = 0; i < names.size(); ++i) names[i] = std::string(EventsList::FieldNames()[i]);
  return names;
}

}  // namespace

// Entry i here and entry i of FieldNames must mean the same field, as the constructor and Load
// pair them by index alone. A new field goes into both tables at the same position.
const std::array<EventsList::Field, EventsList::kFieldCount>& EventsList::Fields() {
  static constexpr std::array<Field, kFieldCount> fields = {
      &EventsList::NONE,      &EventsList::GAME_INIT,        &EventsList::GAME_RESTART,
      &EventsList::GAME_OVER, &EventsList::GAME_GET_TARGET,  &EventsList::PLAY_CLICK,
      &EventsList::PLAY_UNDO, &EventsList::PLAY_BREAK_ONE,   &EventsList::UI_PAUSE,
      &EventsList::UI_RESUME, &EventsList::UI_MORE_STAR_YES, &EventsList::UI_MORE_STAR_NO,
      &EventsList::UI_SOUND,  &EventsList::UI_RESTART,       &EventsList::UI_SHARE,
      &EventsList::UI_RATE,   &EventsList::UI_LEADER_BOARD,  &EventsList::UI_NEW_TARGET_OK};
  return fields;
}

const std::array<std::string_view, EventsList::kFieldCount>& EventsList::FieldNames() {
  static constexpr std::array<std::string_view, kFieldCount> names = {
      "NONE",      "GAME_INIT",      "GAME_RESTART", "GAME_OVER", "GAME_GET_TARGET",  "PLAY_CLICK",
      "PLAY_UNDO", "PLAY_BREAK_ONE", "UI_PAUSE",     "UI_RESUME", "UI_MORE_STAR_YES", "UI_MORE_STAR_NO",
      "UI_SOUND",  "UI_RESTART",     "UI_SHARE",     "UI_RATE",   "UI_LEADER_BOARD",  "UI_NEW_TARGET_OK"};
  return names;
}

EventsList::EventsList() : EventsList(FieldNamesAsEventNames()) {}

// m_Events owns the events and the fields only point at them. Each event is its own heap object,
// so the pointers hold for as long as the list does.
EventsList::EventsList(const std::array<std::string, kFieldCount>& eventNames) {
  m_Events.reserve(kFieldCount);
  for (std::size_t i = 0; i < kFieldCount; ++i) {
    m_Events.push_back(std::make_unique<EventObject>(eventNames[i]));
    this->*Fields()[i] = m_Events.back().get();
  }
}

std::unique_ptr<EventsList> EventsList::Load(const std::string& path, std::string& error) {
  const auto text = engine::TextFile::Read(path, error);
  if (!text) return nullptr;
  const auto root = engine::JsonParse(*text);
  if (!root || !root->is_object()) {
    error = path + ": not a JSON object";
    return nullptr;
  }
  // Unknown keys are refused before the fields are read, so a misspelt field is reported under the
  // spelling in the file and not as a missing one.
  for (const auto& member : root->items()) {
    bool known = false;
    for (const std::string_view field : FieldNames()) known = known || member.key() == field;
    if (!known) {
      error = path + ": unknown field '" + member.key() + "'";
      return nullptr;
    }
  }
  std::array<std::string, kFieldCount> eventNames;
  for (std::size_t i = 0; i < kFieldCount; ++i) {
    const std::string field(FieldNames()[i]);
    const auto found = root->find(field);
    if (found == root->end()) {
      error = path + ": missing field '" + field + "'";
      return nullptr;
    }
    if (!found->is_string() || found->get<std::string>().empty()) {
      error = path + ": field '" + field + "' must name an event";
      return nullptr;
    }
    eventNames[i] = found->get<std::string>();
    // Event names must differ, because Find returns the first match. If GAME_INIT (1) and
    // GAME_RESTART (2) both say "Begin", the clash shows at i = 2, j = 1 and the error names both
    // fields.
    for (std::size_t j = 0; j < i; ++j) {
      if (eventNames[j] == eventNames[i]) {
        error = path + ": field '" + field + "' names the same event as '" + std::string(FieldNames()[j]) + "'";
        return nullptr;
      }
    }
  }
  return std::unique_ptr<EventsList>(new EventsList(eventNames));
}

EventsList* EventsList::Packaged() {
  // The static is initialised on the first call only, so a failed load is logged once and later
  // calls keep returning nullptr without reading the file again.
  static const std::unique_ptr<EventsList> packaged = [] {
    std::string error;
    auto loaded = Load(PackagedPath(), error);
    if (!loaded) engine::Debug::LogError(error);
    return loaded;
  }();
  return packaged.get();
}

std::string EventsList::PackagedPath() { return (engine::AssetFolder::Configs() / "events.json").string(); }

// Matches the event's own name, which a configuration may set differently from the field name; the
// comparison is exact, and no match gives nullptr.
const EventObject* EventsList::Find(std::string_view eventName) const {
  for (const auto& event : m_Events)
    if (event->name() == eventName) return event.get();
  return nullptr;
}

}  // namespace framework
