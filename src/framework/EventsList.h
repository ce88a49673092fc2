#pragma once
#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/EventObject.h"

namespace framework {

// The game's events, one field per event. Authored in assets/events.json, which names
// the event of every field, so a designer can rename events without compiling. The list
// owns its event objects; it lives as long as the run, so an event keeps its identity
// across scene loads.
class EventsList {
 public:
  static constexpr std::size_t kFieldCount = 18;
  using Field = const EventObject* EventsList::*;

  // Every field an event named after the field.
  EventsList();
  EventsList(const EventsList&) = delete;
  EventsList& operator=(const EventsList&) = delete;

  // Reads a list from a JSON object with one member per field, each the name of that
  // field's event. Nothing when the file cannot be read, a field is missing, unknown,
  // not a non-empty text, or names the same event as an earlier field, with `error`
  // naming the file and the field.
  static std::unique_ptr<EventsList> Load(const std::string& path, std::string& error);
  // The packaged list, read on first use; nullptr (its error logged once) when the file
  // is missing or invalid.
  static EventsList* Packaged();
  static std::string PackagedPath();

  // The fields in order, with their names.
  static const std::array<Field, kFieldCount>& Fields();
  static const std::array<std::string_view, kFieldCount>& FieldNames();
  // The event with this name, or nullptr.
  const EventObject* Find(std::string_view eventName) const;

  const EventObject* NONE = nullptr;
  const EventObject* GAME_INIT = nullptr;
  const EventObject* GAME_RESTART = nullptr;
  const EventObject* GAME_OVER = nullptr;
  const EventObject* GAME_GET_TARGET = nullptr;
  const EventObject* PLAY_CLICK = nullptr;
  const EventObject* PLAY_UNDO = nullptr;
  const EventObject* PLAY_BREAK_ONE = nullptr;
  const EventObject* UI_PAUSE = nullptr;
  const EventObject* UI_RESUME = nullptr;
  const EventObject* UI_MORE_STAR_YES = nullptr;
  const EventObject* UI_MORE_STAR_NO = nullptr;
  const EventObject* UI_SOUND = nullptr;
  const EventObject* UI_RESTART = nullptr;
  const EventObject* UI_SHARE = nullptr;
  const EventObject* UI_RATE = nullptr;
  const EventObject* UI_LEADER_BOARD = nullptr;
  const EventObject* UI_NEW_TARGET_OK = nullptr;

 private:
  explicit EventsList(const std::array<std::string, kFieldCount>& eventNames);

  std::vector<std::unique_ptr<EventObject>> m_Events;
};

}  // namespace framework
