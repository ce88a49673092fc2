#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "persistence/IJsonService.h"

namespace persistence {

// One key-value store of the game's data: plain (PrefsModule) or encrypted
// (SecurePrefsModule). Writes reach the disk only with Save.
class IDataService {
 public:
  virtual ~IDataService() = default;

  virtual void SetInt(const std::string& key, std::int32_t value) = 0;
  virtual void SetBool(const std::string& key, bool value) = 0;
  virtual void SetFloat(const std::string& key, float value) = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  // Any record as JSON text; an empty std::optional is kept as "null".
  template <class T>
  void SetObject(const std::string& key, const T& value) {
    SetObjectText(key, ObjectJson().ToJson(value));
  }
  virtual std::int32_t GetInt(const std::string& key, std::int32_t defaultValue) const = 0;
  virtual bool GetBool(const std::string& key, bool defaultValue) const = 0;
  virtual float GetFloat(const std::string& key, float defaultValue) const = 0;
  virtual std::string GetString(const std::string& key, const std::string& defaultValue) const = 0;
  // The record under the key; the default when it is missing, rejected, "null" or not
  // of the type's shape.
  template <class T>
  std::optional<T> GetObject(const std::string& key, std::optional<T> defaultValue = std::nullopt) const {
    std::optional<T> result = ObjectJson().template FromJson<T>(GetObjectText(key));
    return result ? result : defaultValue;
  }
  // Flushes the preference store; false when the changes could not be written.
  virtual bool Save() = 0;
  // Why the last Save failed; empty when it worked.
  virtual std::string SaveProblem() const = 0;
  virtual bool HasKey(const std::string& key) const = 0;

 protected:
  virtual IJsonService& ObjectJson() const = 0;
  virtual void SetObjectText(const std::string& key, const std::string& text) = 0;
  // Empty when there is nothing usable under the key.
  virtual std::string GetObjectText(const std::string& key) const = 0;
};

}  // namespace persistence
