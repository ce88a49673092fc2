/*
 * Tracks the progress and claimed flags of daily missions and wipes them when a new day begins.
 * SetConfig must come first, since a key without a definition is refused. The calls that read or
 * change progress run CheckNewDay before they look anything up, so no timer is needed: the first
 * such call after the change hour does the wipe. Changes stay in m_MissionData until SaveData
 * hands the map to the data service and flushes it.
 */
#include "services/DailyMissionModule.h"

#include <chrono>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/SaturatingSum.h"

namespace services {
namespace {

using ProgressMap = std::map<std::string, MissionData>;

MissionData NewMission(const std::string& key) {
  MissionData mission;
  mission.KeyName = key;
  return mission;
}

}  // namespace

DailyMissionModule::DailyMissionModule(std::string saveKey, std::string lastDayKey, int hourChangeDay,
                                       persistence::IDataService& data)
    : m_SaveKey(std::move(saveKey)),
      m_LastDayKey(std::move(lastDayKey)),
      m_HourChangeDay(hourChangeDay),
      m_Data(data) {}

void DailyMissionModule::SetConfig(const std::vector<DailyMissionConfig>& configs) {
  // Definitions merge by KeyName: a later one replaces an earlier one, and those from a previous
  // call stay.
  for (const DailyMissionConfig& config : configs) m_Configs[config.KeyName] = config;
  std::optional<ProgressMap> stored = m_Data.GetObject<ProgressMap>(m_SaveKey);
  if (!stored) {
    // A key that exists but does not parse is damaged data and gets logged; a missing key is just
    // a first start.
    if (m_Data.HasKey(m_SaveKey)) {
      engine::Debug::LogError("DailyMissionModule: the progress stored under '" + m_SaveKey +
                              "' is unreadable; the missions start again from 0");
    }
    BuildEmptyProgress();
    return;
  }
  m_MissionData = std::move(*stored);
  // try_emplace leaves stored progress as it is and adds only missing missions. Progress of
  // missions no longer configured stays in the map, but FindProgress hides it.
  for (const auto& [key, config] : m_Configs) m_MissionData.try_emplace(key, NewMission(key));
}

void DailyMissionModule::BuildEmptyProgress() {
  // Clearing also drops the progress of missions that are no longer configured.
  m_MissionData.clear();
  for (const auto& [key, config] : m_Configs) m_MissionData.emplace(key, NewMission(key));
  m_Data.SetObject(m_SaveKey, m_MissionData);
}

void DailyMissionModule::CheckNewDay() {
  const engine::Clock::TimePoint now = engine::Clock::Now();
  // The stored moment is read once, on the first check; afterwards m_LastDay answers.
  if (!m_LastDay) m_LastDay = LoadLastDay(now);
  const std::tm last = engine::Clock::ToLocal(*m_LastDay);
  const std::tm current = engine::Clock::ToLocal(now);
  // The year counts too: a player back on the same date a year later gets fresh missions.
  const bool sameDate = last.tm_year == current.tm_year && last.tm_yday == current.tm_yday;
  // With a change hour of 4 and a last wipe on the 10th, a call on the 11th at 03:00 changes
  // nothing, and one at 05:00 wipes. The 11th is then stored, so later calls that day return here.
  if (sameDate || current.tm_hour < m_HourChangeDay) return;
  BuildEmptyProgress();
  StoreLastDay(now);
}

engine::Clock::TimePoint DailyMissionModule::LoadLastDay(engine::Clock::TimePoint now) {
  const std::optional<std::string> text = m_Data.GetObject<std::string>(m_LastDayKey);
  if (text) {
    if (const auto moment = engine::Clock::FromLocalText(*text)) return *moment;
  }
  if (m_Data.HasKey(m_LastDayKey)) {
    engine::Debug::LogError("DailyMissionModule: the day stored under '" + m_LastDayKey +
                            "' is unreadable; today counts as the last reset");
  }
  // Stored at once: a moment kept only in memory would make every start "today", and a
  // player who restarts the app each day would never see the missions reset.
  StoreLastDay(now);
  return now;
}

// Sets memory and store together, so that they cannot disagree about the last wipe.
void DailyMissionModule::StoreLastDay(engine::Clock::TimePoint moment) {
  m_LastDay = moment;
  m_Data.SetObject(m_LastDayKey, engine::Clock::ToLocalText(moment));
}

MissionData* DailyMissionModule::FindProgress(const std::string& key) {
  const auto found = m_MissionData.find(key);
  // Both maps must know the key, because progress can outlive its definition.
  if (found != m_MissionData.end() && m_Configs.contains(key)) return &found->second;
  engine::Debug::LogError("DailyMissionModule: no mission '" + key + "' is configured");
  return nullptr;
}

const DailyMissionConfig* DailyMissionModule::FindConfig(const std::string& key) const {
  const auto found = m_Configs.find(key);
  if (found != m_Configs.end()) return &found->second;
  engine::Debug::LogError("DailyMissionModule: no mission '" + key + "' is configured");
  return nullptr;
}

void DailyMissionModule::AddValue(const std::string& key, std::int32_t value) {
  CheckNewDay();
  if (MissionData* mission = FindProgress(key)) mission->Value = engine::SaturatingSum(mission->Value, value);
}

void DailyMissionModule::SetValue(const std::string& key, std::int32_t value) {
  CheckNewDay();
  if (MissionData* mission = FindProgress(key)) mission->Value = value;
}

void DailyMissionModule::SetValueIfHigher(const std::string& key, std::int32_t value) {
  CheckNewDay();
  MissionData* mission = FindProgress(key);
  // With 7 reached, a 5 is ignored and a 9 replaces it.
  if (mission && mission->Value < value) mission->Value = value;
}

std::int32_t DailyMissionModule::GetValue(const std::string& key) {
  CheckNewDay();
  const MissionData* mission = FindProgress(key);
  return mission ? mission->Value : 0;
}

std::int32_t DailyMissionModule::GetConditionValue(const std::string& key) {
  CheckNewDay();
  const DailyMissionConfig* config = FindConfig(key);
  return config ? config->ConditionValue : 0;
}

bool DailyMissionModule::IsProgressDone(const std::string& key) {
  CheckNewDay();
  const MissionData* mission = FindProgress(key);
  // at() cannot throw here: FindProgress returns a mission only when m_Configs has its key.
  return mission && mission->Value >= m_Configs.at(key).ConditionValue;
}

bool DailyMissionModule::IsClaimedReward(const std::string& key) {
  CheckNewDay();
  const MissionData* mission = FindProgress(key);
  return mission && mission->IsClaimed;
}

bool DailyMissionModule::IsRewardUnClaim(const std::string& key) {
  // An unknown key stops at the first test, so it is logged once, not twice.
  return IsProgressDone(key) && !IsClaimedReward(key);
}

void DailyMissionModule::ClaimReward(const std::string& key) {
  CheckNewDay();
  // Only marks the mission; the amount to pay out comes from GetReward.
  if (MissionData* mission = FindProgress(key)) mission->IsClaimed = true;
}

std::int32_t DailyMissionModule::GetReward(const std::string& key) const {
  const DailyMissionConfig* config = FindConfig(key);
  return config ? config->RewardEarn : 0;
}

std::int32_t DailyMissionModule::GetSkipCost(const std::string& key) const {
  const DailyMissionConfig* config = FindConfig(key);
  return config ? config->SkipCost : 0;
}

bool DailyMissionModule::IsCanSkip(const std::string& key) const {
  const DailyMissionConfig* config = FindConfig(key);
  return config && config->IsCanSkip;
}

std::uint32_t DailyMissionModule::GetSecondsRemainTime() const {
  constexpr int kCountdownHour = 4;
  const engine::Clock::TimePoint now = engine::Clock::Now();
  std::tm target = engine::Clock::ToLocal(now);
  // From 04:00 on, the target is tomorrow. On the 31st this gives day 32, which FromLocal has to
  // carry into the next month.
  if (target.tm_hour >= kCountdownHour) ++target.tm_mday;
  target.tm_hour = kCountdownHour;
  target.tm_min = 0;
  target.tm_sec = 0;
  // At 03:59:30 this gives 30. Part seconds are cut off, so the last half second before 04:00
  // counts as 0.
  const auto remaining = std::chrono::duration_cast<std::chrono::seconds>(engine::Clock::FromLocal(target) - now);
  return static_cast<std::uint32_t>(remaining.count());
}

void DailyMissionModule::SaveData() {
  m_Data.SetObject(m_SaveKey, m_MissionData);
  // A save that fails is the store's to log, once for every record until its reason
  // changes or a save works.
  m_Data.Save();
}

}  // namespace services
