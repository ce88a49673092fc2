/*
 * Checks how the A/B test, daily mission and mission progress records are turned into JSON and
 * back. Written text is compared exactly, which fixes member names and their order, and a record
 * that was read is checked by writing it again. Bad input is tried both through GeneralJsonModule,
 * which returns an empty result, and through engine::Json, which throws an error naming the
 * member.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/io/Json.h"
#include "persistence/GeneralJsonModule.h"
#include "services/ABTestConfig.h"
#include "services/DailyMissionConfig.h"
#include "services/MissionData.h"

namespace {

using services::ABTestConfig;
using services::DailyMissionConfig;
using services::MissionData;

TEST(ConfigRecords, WriteMembersInDeclarationOrderAndReadBack) {
  persistence::GeneralJsonModule json;
  // The values are given by position, so they must follow the order in which the struct declares
  // its members.
  const ABTestConfig test{"art", true, false, true, {"GAME_OVER"}, {30, 70}, 1, true, 2};
  const std::string testText =
      R"({"KeyName":"art","IsActive":true,"IsOnlyNewInstall":false,"IsOverride":true,"ListEventsAB":["GAME_OVER"],)"
      R"("ListRandomRatio":[30,70],"DefaultValue":1,"IsForceValue":true,"ForceValue":2})";
  EXPECT_EQ(json.ToJson(test), testText);
  const auto readTest = json.FromJson<ABTestConfig>(testText);
  ASSERT_TRUE(readTest);
  EXPECT_EQ(json.ToJson(*readTest), testText);

  const DailyMissionConfig mission{"merge", 10, true, 50, 5};
  const std::string missionText =
      R"({"KeyName":"merge","ConditionValue":10,"IsCanSkip":true,"RewardEarn":50,"SkipCost":5})";
  EXPECT_EQ(json.ToJson(mission), missionText);
  const auto readMission = json.FromJson<DailyMissionConfig>(missionText);
  ASSERT_TRUE(readMission);
  EXPECT_EQ(json.ToJson(*readMission), missionText);

  const MissionData progress{"merge", 3, true, false};
  const std::string progressText = R"({"KeyName":"merge","Value":3,"IsClaimed":true,"IsDone":false})";
  EXPECT_EQ(json.ToJson(progress), progressText);
  const auto readProgress = json.FromJson<MissionData>(progressText);
  ASSERT_TRUE(readProgress);
  EXPECT_EQ(json.ToJson(*readProgress), progressText);
}

// The cases are a missing member, a fraction for an integer, a number for a bool, a number for a
// string, and 4000000000, which is above the signed 32-bit limit of 2147483647.
TEST(ConfigRecords, AMissingOrLossyMemberIsRefusedByName) {
  const struct {
    const char* text;
    const char* member;
  } cases[] = {
      {R"({"KeyName":"merge","IsCanSkip":true,"RewardEarn":50,"SkipCost":5})", "ConditionValue"},
      {R"({"KeyName":"merge","ConditionValue":1.5,"IsCanSkip":true,"RewardEarn":50,"SkipCost":5})", "ConditionValue"},
      {R"({"KeyName":"merge","ConditionValue":10,"IsCanSkip":1,"RewardEarn":50,"SkipCost":5})", "IsCanSkip"},
      {R"({"KeyName":7,"ConditionValue":10,"IsCanSkip":true,"RewardEarn":50,"SkipCost":5})", "KeyName"},
      {R"({"KeyName":"merge","ConditionValue":10,"IsCanSkip":true,"RewardEarn":4000000000,"SkipCost":5})",
       "RewardEarn"},
  };
  persistence::GeneralJsonModule json;
  for (const auto& c : cases) {
    EXPECT_FALSE(json.FromJson<DailyMissionConfig>(c.text)) << c.text;
    // Parsing stands outside the try because each text is valid JSON; it is the conversion to the
    // record that has to throw.
    const engine::Json value = engine::Json::parse(c.text);
    try {
      value.get<DailyMissionConfig>();
      ADD_FAILURE() << c.text;
    } catch (const engine::Json::exception& error) {
      EXPECT_NE(std::string(error.what()).find(c.member), std::string::npos) << error.what();
    }
  }
  // List elements follow the same rule: the 0.5 in ListRandomRatio makes the whole record
  // unreadable.
  EXPECT_FALSE(json.FromJson<ABTestConfig>(
      R"({"KeyName":"art","IsActive":true,"IsOnlyNewInstall":false,"IsOverride":true,"ListEventsAB":["GAME_OVER"],)"
      R"("ListRandomRatio":[30,0.5],"DefaultValue":1,"IsForceValue":true,"ForceValue":2})"));
  // Members are found by name, so an array with the right values in the right order is refused
  // too.
  EXPECT_FALSE(json.FromJson<MissionData>(R"(["merge",3,true,false])"));
}

}  // namespace
