#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "services/DailyMissionConfig.h"

namespace services {

// A set of named daily missions: progress towards a target, a reward claimed once, and
// a skip option. Progress is wiped once a day. SetConfig comes before anything else.
// The operations that read or change progress first check whether a new day has begun.
class IDailyMissionService {
 public:
  virtual ~IDailyMissionService() = default;

  virtual void SetConfig(const std::vector<DailyMissionConfig>& configs) = 0;
  virtual void AddValue(const std::string& key, std::int32_t value) = 0;
  virtual void SetValue(const std::string& key, std::int32_t value) = 0;
  virtual void SetValueIfHigher(const std::string& key, std::int32_t value) = 0;
  virtual std::int32_t GetValue(const std::string& key) = 0;
  virtual std::int32_t GetConditionValue(const std::string& key) = 0;
  virtual bool IsProgressDone(const std::string& key) = 0;
  virtual bool IsClaimedReward(const std::string& key) = 0;
  // Done and not yet claimed.
  virtual bool IsRewardUnClaim(const std::string& key) = 0;
  // Marks the reward claimed, whether or not the mission is done.
  virtual void ClaimReward(const std::string& key) = 0;
  virtual std::int32_t GetReward(const std::string& key) const = 0;
  virtual std::int32_t GetSkipCost(const std::string& key) const = 0;
  virtual bool IsCanSkip(const std::string& key) const = 0;
  // Whole seconds until the next 04:00 local time, for the missions' countdown.
  virtual std::uint32_t GetSecondsRemainTime() const = 0;
  // Stores the progress and flushes the data service.
  virtual void SaveData() = 0;
};

}  // namespace services
