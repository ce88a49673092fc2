#pragma once
#include "persistence/IDataService.h"

namespace persistence {

// The encrypted data service: every operation goes through SecurityPrefs, so key names
// are hashed, values encrypted, and a value that fails its check reads as missing.
class SecurePrefsModule : public IDataService {
 public:
  explicit SecurePrefsModule(IJsonService& jsonService);

  void SetInt(const std::string& key, std::int32_t value) override;
  void SetBool(const std::string& key, bool value) override;
  void SetFloat(const std::string& key, float value) override;
  void SetString(const std::string& key, const std::string& value) override;
  std::int32_t GetInt(const std::string& key, std::int32_t defaultValue) const override;
  // Kept as the text 1 or 0; a stored -1 reads as the default, like a missing key.
  bool GetBool(const std::string& key, bool defaultValue) const override;
  float GetFloat(const std::string& key, float defaultValue) const override;
  // An empty stored string reads as the default: emptiness is what "missing" looks like.
  std::string GetString(const std::string& key, const std::string& defaultValue) const override;
  bool Save() override;
  std::string SaveProblem() const override;
  // True exactly when the key holds a value that passes its check and is not empty.
  bool HasKey(const std::string& key) const override;

 protected:
  IJsonService& ObjectJson() const override;
  void SetObjectText(const std::string& key, const std::string& text) override;
  std::string GetObjectText(const std::string& key) const override;

 private:
  IJsonService& jsonService;
};

}  // namespace persistence
