/*
 * Passes the data service calls to the static functions of SecurityPrefs, so that instances of
 * this class share one store and one set of key material. Booleans travel as integers and objects
 * as text; the object text takes the same path as an ordinary string.
 */
#include "persistence/SecurePrefsModule.h"

#include "persistence/SecurityPrefs.h"

namespace persistence {
namespace {
// Outside the 1 and 0 that SetBool writes, so it can stand for an entry that gave no integer.
constexpr std::int32_t kMissingBool = -1;
}

// Only a reference is kept; the JSON service must live longer than this module.
SecurePrefsModule::SecurePrefsModule(IJsonService& jsonService) : jsonService(jsonService) {}

void SecurePrefsModule::SetInt(const std::string& key, std::int32_t value) { SecurityPrefs::SetInt(key, value); }

void SecurePrefsModule::SetBool(const std::string& key, bool value) { SecurityPrefs::SetInt(key, value ? 1 : 0); }

void SecurePrefsModule::SetFloat(const std::string& key, float value) { SecurityPrefs::SetFloat(key, value); }

void SecurePrefsModule::SetString(const std::string& key, const std::string& value) {
  SecurityPrefs::SetString(key, value);
}

std::int32_t SecurePrefsModule::GetInt(const std::string& key, std::int32_t defaultValue) const {
  return SecurityPrefs::GetInt(key, defaultValue);
}

bool SecurePrefsModule::GetBool(const std::string& key, bool defaultValue) const {
  // The marker also comes back when the value fails its check or is not a whole number, so those
  // cases end in defaultValue too.
  const std::int32_t stored = SecurityPrefs::GetInt(key, kMissingBool);
  return stored == kMissingBool ? defaultValue : stored != 0;
}

float SecurePrefsModule::GetFloat(const std::string& key, float defaultValue) const {
  return SecurityPrefs::GetFloat(key, defaultValue);
}

std::string SecurePrefsModule::GetString(const std::string& key, const std::string& defaultValue) const {
  return SecurityPrefs::GetString(key, defaultValue);
}

bool SecurePrefsModule::Save() { return SecurityPrefs::Save(); }

std::string SecurePrefsModule::SaveProblem() const { return SecurityPrefs::SaveProblem(); }

bool SecurePrefsModule::HasKey(const std::string& key) const { return SecurityPrefs::HasKey(key); }

IJsonService& SecurePrefsModule::ObjectJson() const { return jsonService; }

void SecurePrefsModule::SetObjectText(const std::string& key, const std::string& text) {
  // SecurityPrefs::SetString makes this same call, which is why GetObjectText can read the text
  // back with GetString.
  SecurityPrefs::SetSecurityValue(key, text);
}

std::string SecurePrefsModule::GetObjectText(const std::string& key) const {
  return SecurityPrefs::GetString(key, std::string());
}

}  // namespace persistence
