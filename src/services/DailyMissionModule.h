#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/time/Clock.h"
#include "persistence/IDataService.h"
#include "services/DailyMissionConfig.h"
#include "services/IDailyMissionService.h"
#include "services/MissionData.h"

namespace services {

// Daily missions kept in a data service: the progress map under one key, the moment of
// the last wipe under another. A new day starts at hourChangeDay local time (0-23); the
// local time is the engine clock's, so tests can set it.
//
// Keys that are not configured are the caller's mistake: they are logged and read as 0
// or false, and changes to them are ignored.
class DailyMissionModule : public IDailyMissionService {
 public:
  DailyMissionModule(std::string saveKey, std::string lastDayKey, int hourChangeDay, persistence::IDataService& data);

  // Loads the stored progress; missions defined after it was stored join it at 0.
  // Without stored progress (or with an unreadable one, which is logged) every mission
  // starts at 0 and the fresh progress is stored (not flushed).
  void SetConfig(const std::vector<DailyMissionConfig>& configs) override;
  void AddValue(const std::string& key, std::int32_t value) override;
  void SetValue(const std::string& key, std::int32_t value) override;
  void SetValueIfHigher(const std::string& key, std::int32_t value) override;
  std::int32_t GetValue(const std::string& key) override;
  std::int32_t GetConditionValue(const std::string& key) override;
  bool IsProgressDone(const std::string& key) override;
  bool IsClaimedReward(const std::string& key) override;
  bool IsRewardUnClaim(const std::string& key) override;
  void ClaimReward(const std::string& key) override;
  std::int32_t GetReward(const std::string& key) const override;
  std::int32_t GetSkipCost(const std::string& key) const override;
  bool IsCanSkip(const std::string& key) const override;
  // Independent of the change hour: the countdown always runs to 04:00.
  std::uint32_t GetSecondsRemainTime() const override;
  void SaveData() override;

 private:
  // Wipes the progress when the calendar date differs from the last wipe's and the hour
  // has reached the change hour.
  void CheckNewDay();
  engine::Clock::TimePoint LoadLastDay(engine::Clock::TimePoint now);
  void StoreLastDay(engine::Clock::TimePoint moment);
  void BuildEmptyProgress();
  // The progress or definition of a configured mission; nullptr (logged) otherwise.
  MissionData* FindProgress(const std::string& key);
  const DailyMissionConfig* FindConfig(const std::string& key) const;

  const std::string m_SaveKey;
  const std::string m_LastDayKey;
  const int m_HourChangeDay;
  persistence::IDataService& m_Data;
  std::optional<engine::Clock::TimePoint> m_LastDay;
  std::map<std::string, DailyMissionConfig> m_Configs;
  std::map<std::string, MissionData> m_MissionData;
};

}  // namespace services
