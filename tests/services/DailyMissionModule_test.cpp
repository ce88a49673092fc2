/*
 * Checks how DailyMissionModule keeps mission progress, wipes it when a new local day has reached
 * the change hour, and counts down to four o'clock. The fixture sets the clock by hand and keeps
 * the preferences in a file of its own. Start reopens that file and builds a module on it, so
 * calling it again acts as a restart of the game that loses whatever was not flushed. Progress is
 * stored as JSON under "missions" and the time of the last reset under "missions_day", which some
 * tests read or write directly through m_Data.
 */
#include "services/DailyMissionModule.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/io/PreferenceStore.h"
#include "engine/time/Clock.h"
#include "framework/RunState.h"
#include "persistence/GeneralJsonModule.h"
#include "persistence/PrefsModule.h"

namespace {

using services::DailyMissionConfig;
using services::DailyMissionModule;

engine::Clock::TimePoint Local(int year, int month, int day, int hour, int minute = 0, int second = 0) {
  return engine::Clock::FromLocal(year, month, day, hour, minute, second);
}

class DailyMissionModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    framework::RunState::Reset();
    // A process id can come round again, so a file left by an earlier run is removed before the
    // store opens.
    std::filesystem::remove(m_File);
    engine::PreferenceStore::OpenDefault(m_File);
    engine::Debug::ClearHistory();
    // Tests begin at 10:00, well past the change hour of 5, so a wipe needs a later date.
    engine::Clock::SetForTests(Local(2025, 3, 10, 10));
  }
  void TearDown() override {
    framework::RunState::Reset();
    engine::PreferenceStore::Default().DeleteAll();
    engine::PreferenceStore::Default().Flush();
    // The store is closed before its file is removed.
    engine::PreferenceStore::CloseDefault();
    std::filesystem::remove(m_File);
  }

  // A module as the game makes one at start: the store as it was last flushed, and the
  // clock where it is now.
  std::unique_ptr<DailyMissionModule> Start(const std::vector<DailyMissionConfig>& configs) {
    engine::PreferenceStore::OpenDefault(m_File);
    // The 5 is the change hour: on a new date, progress is wiped from 5:00 local time on.
    auto module = std::make_unique<DailyMissionModule>("missions", "missions_day", 5, m_Data);
    module->SetConfig(configs);
    return module;
  }

  const std::vector<DailyMissionConfig> m_Configs = {
      {"merge", 10, true, 50, 5},
      {"stars", 3, false, 20, 0},
  };
  const std::filesystem::path m_File =
      std::filesystem::temp_directory_path() / ("numrise-missions-" + std::to_string(::getpid()) + ".sqlite");
  // Must be declared before m_Data, which is built from it; members are constructed in the order
  // of declaration.
  persistence::GeneralJsonModule m_Json;
  persistence::PrefsModule m_Data{m_Json};
};

TEST_F(DailyMissionModuleTest, FirstUseStartsEveryMissionAtZeroAndStoresIt) {
  auto module = Start(m_Configs);
  for (const char* key : {"merge", "stars"}) {
    EXPECT_EQ(module->GetValue(key), 0) << key;
    EXPECT_FALSE(module->IsClaimedReward(key)) << key;
    EXPECT_FALSE(module->IsProgressDone(key)) << key;
  }
  // SaveData has not been called: first use alone puts the zero records into the store.
  EXPECT_EQ(m_Data.GetString("missions", ""),
            R"({"merge":{"KeyName":"merge","Value":0,"IsClaimed":false,"IsDone":false},)"
            R"("stars":{"KeyName":"stars","Value":0,"IsClaimed":false,"IsDone":false}})");
  EXPECT_EQ(module->GetConditionValue("merge"), 10);
  EXPECT_EQ(module->GetReward("merge"), 50);
  EXPECT_EQ(module->GetSkipCost("merge"), 5);
  EXPECT_TRUE(module->IsCanSkip("merge"));
  EXPECT_FALSE(module->IsCanSkip("stars"));
  EXPECT_TRUE(engine::Debug::History().empty());
}

TEST_F(DailyMissionModuleTest, ProgressIsWipedOnANewDateFromTheChangeHour) {
  // A wipe needs both another date and an hour of at least 5, so at 4:59:59 on the next day the 7
  // is still there and at 5:00:00 it is 0. The last case has the same day and month and shows that
  // the year counts as well.
  const struct {
    const char* name;
    engine::Clock::TimePoint later;
    bool wiped;
  } cases[] = {
      {"same day, late", Local(2025, 3, 10, 23, 59, 59), false},
      {"next day before the change hour", Local(2025, 3, 11, 4, 30), false},
      {"next day a second before", Local(2025, 3, 11, 4, 59, 59), false},
      {"next day at the change hour", Local(2025, 3, 11, 5, 0), true},
      {"a week later in the evening", Local(2025, 3, 17, 20, 0), true},
      {"same date a year later", Local(2026, 3, 10, 10, 0), true},
  };
  for (const auto& c : cases) {
    // Without emptying the store, Start would read the progress and the reset day left by the case
    // before.
    engine::PreferenceStore::Default().DeleteAll();
    engine::PreferenceStore::Default().Flush();
    engine::Clock::SetForTests(Local(2025, 3, 10, 10));
    auto module = Start(m_Configs);
    module->SetValue("merge", 7);
    module->ClaimReward("stars");
    // The module lives on while the clock moves, so the wipe has to come from the reads below and
    // not from a restart.
    engine::Clock::SetForTests(c.later);
    EXPECT_EQ(module->GetValue("merge"), c.wiped ? 0 : 7) << c.name;
    EXPECT_EQ(module->IsClaimedReward("stars"), !c.wiped) << c.name;
  }
}

TEST_F(DailyMissionModuleTest, AWipeHappensOncePerDayAndIsStored) {
  auto module = Start(m_Configs);
  module->SetValue("merge", 7);
  engine::Clock::SetForTests(Local(2025, 3, 11, 6));
  EXPECT_EQ(module->GetValue("merge"), 0);
  module->AddValue("merge", 2);
  // Still the 11th, whose wipe was done at 6:00, so the 2 added since then stays. The stored time
  // is that of the wipe, not of this later read.
  engine::Clock::SetForTests(Local(2025, 3, 11, 22));
  EXPECT_EQ(module->GetValue("merge"), 2);
  EXPECT_EQ(m_Data.GetString("missions_day", ""), R"("2025-03-11T06:00:00")");
}

TEST_F(DailyMissionModuleTest, SavedProgressSurvivesARestartAndUnsavedDoesNot) {
  auto module = Start(m_Configs);
  module->SetValue("merge", 4);
  module->SaveData();
  module->SetValue("merge", 9);

  // The date is the same, so no wipe plays a part: 4 is the saved value, and the 9 is lost when
  // Start reopens the store.
  engine::Clock::SetForTests(Local(2025, 3, 10, 18));
  EXPECT_EQ(Start(m_Configs)->GetValue("merge"), 4);
}

TEST_F(DailyMissionModuleTest, ARestartOnTheNextDayStillWipes) {
  // Nothing has ever been wiped: the first day seen must be remembered across the restart.
  auto module = Start(m_Configs);
  module->SetValue("merge", 4);
  module->SaveData();

  // Had the 10th not been stored, this start would take the 11th as its first day and still show
  // 4.
  engine::Clock::SetForTests(Local(2025, 3, 11, 9));
  EXPECT_EQ(Start(m_Configs)->GetValue("merge"), 0);
}

TEST_F(DailyMissionModuleTest, AForgedProgressAtTheLimitStopsThereInsteadOfWrappingRound) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  auto module = Start(m_Configs);
  module->SetValue("merge", kMax);
  // Saving and starting again makes the limit a value read from the store, as a forged one would
  // be.
  module->SaveData();
  module = Start(m_Configs);
  // Wrapped round in 32 bits, the sum would be -2147483644. The lower end is held in the same way,
  // at the type's minimum and not at 0.
  module->AddValue("merge", 5);
  EXPECT_EQ(module->GetValue("merge"), kMax);
  module->SetValue("merge", kMin);
  module->AddValue("merge", -1);
  EXPECT_EQ(module->GetValue("merge"), kMin);
}

TEST_F(DailyMissionModuleTest, ValueChanges) {
  auto module = Start(m_Configs);
  module->SetValue("merge", 5);
  // Only a greater value replaces the old one: 3 and 5 leave the 5 as it is, and 8 raises it.
  module->SetValueIfHigher("merge", 3);
  EXPECT_EQ(module->GetValue("merge"), 5);
  module->SetValueIfHigher("merge", 5);
  EXPECT_EQ(module->GetValue("merge"), 5);
  module->SetValueIfHigher("merge", 8);
  EXPECT_EQ(module->GetValue("merge"), 8);
  // AddValue also takes away: 8 - 3 = 5.
  module->AddValue("merge", -3);
  EXPECT_EQ(module->GetValue("merge"), 5);
  EXPECT_EQ(module->GetValue("stars"), 0);
}

TEST_F(DailyMissionModuleTest, ClaimingAndUnclaimedRewards) {
  // The mission "merge" is done from its condition value of 10 on, so 9 is not enough and 12 still
  // counts. A reward is unclaimed only when the mission is done and no claim was made.
  const struct {
    int value;
    bool claim;
    bool done;
    bool unclaimed;
  } cases[] = {
      {9, false, false, false}, {9, true, false, false},  // a claim counts even before the mission is done
      {10, false, true, true},  {12, false, true, true}, {10, true, true, false},
  };
  for (const auto& c : cases) {
    engine::PreferenceStore::Default().DeleteAll();
    engine::PreferenceStore::Default().Flush();
    auto module = Start(m_Configs);
    module->SetValue("merge", c.value);
    if (c.claim) module->ClaimReward("merge");
    EXPECT_EQ(module->IsClaimedReward("merge"), c.claim) << c.value << c.claim;
    EXPECT_EQ(module->IsProgressDone("merge"), c.done) << c.value << c.claim;
    EXPECT_EQ(module->IsRewardUnClaim("merge"), c.unclaimed) << c.value << c.claim;
  }
}

TEST_F(DailyMissionModuleTest, CountdownRunsToTheNextFourOClock) {
  // At exactly 4:00:00 a whole day remains, not 0. From 23:59:59 there is 1 s to midnight and four
  // hours more, 14401 s in all. With 0.4 s left the result is cut down to 0, not rounded.
  const struct {
    engine::Clock::TimePoint now;
    std::uint32_t seconds;
  } cases[] = {
      {Local(2025, 6, 10, 3, 59, 30), 30},
      {Local(2025, 6, 10, 4, 0, 0), 24 * 3600},
      {Local(2025, 6, 10, 4, 0, 1), 24 * 3600 - 1},
      {Local(2025, 6, 10, 0, 0, 0), 4 * 3600},
      {Local(2025, 6, 10, 23, 59, 59), 4 * 3600 + 1},
      {Local(2025, 6, 10, 3, 59, 59) + std::chrono::milliseconds(600), 0},  // truncated
      {Local(2025, 12, 31, 12, 0, 0), 16 * 3600},                           // into the new year
  };
  // One module serves all the cases, though the clock jumps back and forth: the countdown depends
  // on the present time alone.
  auto module = Start(m_Configs);
  for (const auto& c : cases) {
    engine::Clock::SetForTests(c.now);
    EXPECT_EQ(module->GetSecondsRemainTime(), c.seconds) << engine::Clock::ToLocalText(c.now);
  }
}

TEST_F(DailyMissionModuleTest, MissionsAddedAfterTheProgressWasStoredJoinAtZero) {
  // This first start knows only "merge", so the stored progress has no record for "stars" when the
  // second start reads it.
  auto first = Start({m_Configs[0]});
  first->SetValue("merge", 6);
  first->SaveData();

  auto module = Start(m_Configs);
  EXPECT_EQ(module->GetValue("merge"), 6);
  EXPECT_EQ(module->GetValue("stars"), 0);
  // Filling in the missing record is normal and logs nothing, unlike progress that cannot be read.
  EXPECT_TRUE(engine::Debug::History().empty());
}

TEST_F(DailyMissionModuleTest, UnreadableStoredRecordsStartAfreshWithAMessage) {
  // The 1.5 is no whole number, which makes the progress unreadable; "yesterday" is valid JSON
  // text but no date.
  m_Data.SetString("missions", R"({"merge":{"KeyName":"merge","Value":1.5,"IsClaimed":false,"IsDone":false}})");
  m_Data.SetString("missions_day", R"("yesterday")");
  // Start reopens the store as last flushed, so without this save the bad records would not reach
  // the module.
  m_Data.Save();
  auto module = Start(m_Configs);
  EXPECT_EQ(module->GetValue("merge"), 0);
  EXPECT_EQ(
      engine::Debug::History(),
      (std::vector<std::string>{
          "DailyMissionModule: the progress stored under 'missions' is unreadable; the missions start again from 0",
          "DailyMissionModule: the day stored under 'missions_day' is unreadable; today counts as the last reset"}));
  // The unreadable day has been replaced by the time of this start, 10:00 on the 10th.
  EXPECT_EQ(m_Data.GetString("missions_day", ""), R"("2025-03-10T10:00:00")");
}

TEST_F(DailyMissionModuleTest, KeysThatAreNotConfiguredAreLoggedAndLeaveProgressAlone) {
  auto module = Start(m_Configs);
  module->AddValue("nope", 3);
  module->SetValueIfHigher("nope", 3);
  module->ClaimReward("nope");
  EXPECT_EQ(module->GetValue("nope"), 0);
  EXPECT_FALSE(module->IsRewardUnClaim("nope"));
  EXPECT_EQ(module->GetReward("nope"), 0);
  EXPECT_FALSE(module->IsCanSkip("nope"));
  // Only the first message is compared, so the test does not fix how many of the calls above log
  // one.
  ASSERT_FALSE(engine::Debug::History().empty());
  EXPECT_EQ(engine::Debug::History().front(), "DailyMissionModule: no mission 'nope' is configured");
  module->SaveData();
  // A key that is not configured must not gain a record, even though values were added and a
  // reward claimed under it.
  EXPECT_EQ(m_Data.GetString("missions", "").find("nope"), std::string::npos);
}

}  // namespace
