/*
 * Passes each data service call straight to the default engine::PreferenceStore, with booleans
 * turned into integers on the way. Objects arrive already turned into text and use the same string
 * calls, so an object and a string under one key replace each other. Setters leave the flush to
 * Save.
 */
#include "persistence/PrefsModule.h"

#include "engine/io/PreferenceStore.h"

namespace persistence {
namespace {
// SetBool writes 1 or 0, so this marker cannot be mistaken for a boolean it stored.
constexpr std::int32_t kMissingBool = -1;
}

// The reference is kept and not owned, so the JSON service must outlive this module.
PrefsModule::PrefsModule(IJsonService& jsonService) : jsonService(jsonService) {}

void PrefsModule::SetInt(const std::string& key, std::int32_t value) {
  engine::PreferenceStore::Default().SetInt(key, value);
}

void PrefsModule::SetBool(const std::string& key, bool value) {
  engine::PreferenceStore::Default().SetInt(key, value ? 1 : 0);
}

void PrefsModule::SetFloat(const std::string& key, float value) {
  engine::PreferenceStore::Default().SetFloat(key, value);
}

void PrefsModule::SetString(const std::string& key, const std::string& value) {
  engine::PreferenceStore::Default().SetString(key, value);
}

std::int32_t PrefsModule::GetInt(const std::string& key, std::int32_t defaultValue) const {
  return engine::PreferenceStore::Default().GetInt(key, defaultValue);
}

bool PrefsModule::GetBool(const std::string& key, bool defaultValue) const {
  // One read tells both whether the entry is there and what it holds: a stored 0 gives false even
  // when defaultValue is true.
  const std::int32_t stored = engine::PreferenceStore::Default().GetInt(key, kMissingBool);
  return stored == kMissingBool ? defaultValue : stored != 0;
}

float PrefsModule::GetFloat(const std::string& key, float defaultValue) const {
  return engine::PreferenceStore::Default().GetFloat(key, defaultValue);
}

std::string PrefsModule::GetString(const std::string& key, const std::string& defaultValue) const {
  return engine::PreferenceStore::Default().GetString(key, defaultValue);
}

bool PrefsModule::Save() { return engine::PreferenceStore::Default().Flush(); }

std::string PrefsModule::SaveProblem() const { return engine::PreferenceStore::Default().SaveProblem(); }

bool PrefsModule::HasKey(const std::string& key) const { return engine::PreferenceStore::Default().HasKey(key); }

IJsonService& PrefsModule::ObjectJson() const { return jsonService; }

void PrefsModule::SetObjectText(const std::string& key, const std::string& text) { SetString(key, text); }

// A missing key and a stored empty text look the same to the caller.
std::string PrefsModule::GetObjectText(const std::string& key) const { return GetString(key, std::string()); }

}  // namespace persistence
