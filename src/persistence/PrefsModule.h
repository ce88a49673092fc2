#pragma once
#include "persistence/IDataService.h"

namespace persistence {

// The plain data service: values kept as they are, under the caller's key, in the
// default preference store.
class PrefsModule : public IDataService {
 public:
  explicit PrefsModule(IJsonService& jsonService);

  void SetInt(const std::string& key, std::int32_t value) override;
  void SetBool(const std::string& key, bool value) override;
  void SetFloat(const std::string& key, float value) override;
  void SetString(const std::string& key, const std::string& value) override;
  std::int32_t GetInt(const std::string& key, std::int32_t defaultValue) const override;
  // Kept as the integer 1 or 0; any other stored integer but -1 reads as true, and -1
  // (the "missing" marker of the read) as the default.
  bool GetBool(const std::string& key, bool defaultValue) const override;
  float GetFloat(const std::string& key, float defaultValue) const override;
  std::string GetString(const std::string& key, const std::string& defaultValue) const override;
  bool Save() override;
  std::string SaveProblem() const override;
  bool HasKey(const std::string& key) const override;

 protected:
  IJsonService& ObjectJson() const override;
  void SetObjectText(const std::string& key, const std::string& text) override;
  std::string GetObjectText(const std::string& key) const override;

 private:
  IJsonService& jsonService;
};

}  // namespace persistence
