// The values a preference store holds in memory and what it has still to write: the same
// on the desktop (SQLite) and in the browser (local storage), which differ only in how
// they read and write them.
#include <string>
#include <variant>

#include "engine/io/PreferenceStore.h"

namespace engine {

// The flag of an entry is true while its key waits to be written, and m_Unflushed counts the true
// ones. A key changed three times between flushes counts once: the first call raises the flag, the
// others return early.
void PreferenceStore::MarkChanged(std::string_view key) {
  const auto found = m_Changed.find(key);
  if (found == m_Changed.end()) {
    m_Changed.emplace(std::string(key), true);
  } else if (!found->second) {
    found->second = true;
  } else {
    return;
  }
  ++m_Unflushed;
}

void PreferenceStore::ForgetChanges() {
  // The keys stay in the map with their flags lowered, so the next change of one only raises its
  // flag again and builds no new key string.
  for (auto& [key, unflushed] : m_Changed) unflushed = false;
  m_Unflushed = 0;
  m_ClearStored = false;
}

void PreferenceStore::SetInt(std::string_view key, std::int32_t value) {
  m_Values.insert_or_assign(std::string(key), value);
  MarkChanged(key);
}

std::int32_t PreferenceStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
  const auto found = m_Values.find(key);
  if (found == m_Values.end()) return defaultValue;
  // get_if gives null for another kind, so a key set as a float answers the default here instead
  // of being converted.
  const auto* value = std::get_if<std::int32_t>(&found->second);
  return value != nullptr ? *value : defaultValue;
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
  m_Values.insert_or_assign(std::string(key), value);
  MarkChanged(key);
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
  const auto found = m_Values.find(key);
  if (found == m_Values.end()) return defaultValue;
  const auto* value = std::get_if<float>(&found->second);
  return value != nullptr ? *value : defaultValue;
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
  // A text saved again under its key goes into the room the last one had.
  const auto found = m_Values.find(key);
  if (auto* text = found != m_Values.end() ? std::get_if<std::string>(&found->second) : nullptr) {
    text->assign(value);
  } else {
    m_Values.insert_or_assign(std::string(key), std::string(value));
  }
  MarkChanged(key);
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const auto found = m_Values.find(key);
  if (found == m_Values.end()) return std::string(defaultValue);
  const auto* value = std::get_if<std::string>(&found->second);
  return value != nullptr ? *value : std::string(defaultValue);
}

bool PreferenceStore::HasKey(std::string_view key) const { return m_Values.find(key) != m_Values.end(); }

void PreferenceStore::DeleteKey(std::string_view key) {
  const auto found = m_Values.find(key);
  if (found == m_Values.end()) return;
  m_Values.erase(found);
  // A waiting key with no entry in m_Values is what the desktop's WriteChanges turns into a row
  // deletion, so the mark must outlive the value.
  MarkChanged(key);
}

void PreferenceStore::DeleteAll() {
  m_Values.clear();
  // The clear covers the changes still waiting. Keys set afterwards are marked anew, and the
  // desktop write empties the table before it stores them.
  m_Changed.clear();
  m_Unflushed = 0;
  m_ClearStored = true;
}

const std::string& PreferenceStore::SaveProblem() const { return m_SaveProblem; }

const std::filesystem::path& PreferenceStore::File() const { return m_File; }

// After DeleteAll the count is zero although the stored entries still have to go, hence the flag.
bool PreferenceStore::HasUnflushedChanges() const { return m_ClearStored || m_Unflushed > 0; }

}  // namespace engine
