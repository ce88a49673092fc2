/*
 * Follows the one ServicesManager that the static accessors make on first use and whose services
 * they hand out. Data, time and location are bound at once; ads, leaderboard, score and login wait
 * for InitServices, which a waking event hub can also set off through a connected hook. Further
 * tests cover the ad callbacks relayed on frames, the flush of the preference store on pause and
 * quit, and the manager's end. Run state and default store are shared by the process, so the
 * fixture resets both around each test. The configuration test needs no manager.
 */
#include "services/ServicesManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/SceneManager.h"
#include "engine/io/PreferenceStore.h"
#include "engine/loop/FrameLoop.h"
#include "framework/EventController.h"
#include "framework/EventsList.h"
#include "framework/RunState.h"
#include "persistence/SecurityPrefs.h"
#include "services/LoginMock.h"
#include "support/TempFolder.h"

namespace {

using services::FullAdsState;
using services::ServicesManager;

class ServicesManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Without this a manager left by an earlier test would be found, and the checks for exactly
    // one new manager would mean nothing.
    framework::RunState::Reset();
    engine::PreferenceStore::OpenDefault(m_File);
    // Secure entries then go to the default store; the pause test relies on this when it looks
    // there for unflushed changes after a secure write.
    persistence::SecurityPrefs::UseStore(nullptr);
  }
  void TearDown() override {
    framework::RunState::Reset();
    engine::PreferenceStore::CloseDefault();
  }

  // Declared before m_File, whose initializer builds its path from the folder.
  testsupport::TempFolder m_Folder;
  const std::filesystem::path m_File = m_Folder / "prefs.sqlite";
};

TEST_F(ServicesManagerTest, TheFirstAccessorMakesOneManagerAndBindsTheAlwaysPresentServices) {
  // This accessor is the first touch of the manager, so the one found below was made by it.
  ASSERT_NE(ServicesManager::DataSecure(), nullptr);
  std::vector<ServicesManager*> found;
  engine::SceneManager::FindObjectsOfType(found);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0]->gameObject()->name(), "(singleton) ServicesManager");
  EXPECT_TRUE(found[0]->IsInit());
  EXPECT_FALSE(found[0]->IsInitAllServices());
  EXPECT_NE(ServicesManager::DataNormal(), nullptr);
  EXPECT_NE(ServicesManager::DataNormal(), ServicesManager::DataSecure());
  EXPECT_NE(ServicesManager::Json(), nullptr);
  EXPECT_NE(ServicesManager::Time(), nullptr);
  EXPECT_NE(ServicesManager::TimeServer(), nullptr);
  EXPECT_NE(ServicesManager::Location(), nullptr);
  // These stay null until InitServices runs; a caller that comes earlier has to expect that.
  EXPECT_EQ(ServicesManager::Ads(), nullptr);
  EXPECT_EQ(ServicesManager::AdsReward(), nullptr);
  EXPECT_EQ(ServicesManager::LeaderBoard(), nullptr);
  EXPECT_EQ(ServicesManager::Score(), nullptr);
  EXPECT_EQ(ServicesManager::Login(), nullptr);
  // Later calls hand out the same services.
  const auto* secure = ServicesManager::DataSecure();
  // A second Init must not rebind: the pointer fetched before it has to stay the current one.
  ServicesManager::Instance()->Init();
  EXPECT_EQ(ServicesManager::DataSecure(), secure);
  EXPECT_EQ(found[0]->LastFullAdsTime(), -1.0f);
  EXPECT_EQ(found[0]->AndroidTrackerID(), found[0]->IOSTrackerID());
  ASSERT_NE(found[0]->Config(), nullptr);
  EXPECT_EQ(found[0]->Config()->GDPR_KEY, "result_gdpr");
}

TEST_F(ServicesManagerTest, InitServicesBindsTheRestOnceAndMarksTheFirstTime) {
  ServicesManager* manager = ServicesManager::Instance();
  // The first argument asks for ads; passed as false on a fresh manager, it leaves both ad
  // services null.
  manager->InitServices(true, false);
  EXPECT_TRUE(manager->IsInitAllServices());
  auto* ads = ServicesManager::Ads();
  auto* reward = ServicesManager::AdsReward();
  auto* leaderBoard = ServicesManager::LeaderBoard();
  auto* score = ServicesManager::Score();
  EXPECT_NE(ads, nullptr);
  EXPECT_NE(reward, nullptr);
  EXPECT_NE(leaderBoard, nullptr);
  EXPECT_NE(score, nullptr);
  // Without a leaderboard server in services.json, the placeholder login.
  ASSERT_NE(ServicesManager::Login(), nullptr);
  EXPECT_EQ(ServicesManager::Login()->GetUserName(), services::LoginMock::kUserName);
  // The fallback is true, so a key that was never written would fail here.
  EXPECT_FALSE(ServicesManager::DataNormal()->GetBool("ServiceFirstTime", true));
  // Written to the plain store, and not flushed by InitServices.
  EXPECT_EQ(engine::PreferenceStore::Default().GetInt("ServiceFirstTime", -1), 0);
  EXPECT_TRUE(engine::PreferenceStore::Default().HasUnflushedChanges());

  // Asking for no ads the second time does not take away those already bound.
  manager->InitServices(false, true);
  EXPECT_EQ(ServicesManager::Ads(), ads);
  EXPECT_EQ(ServicesManager::AdsReward(), reward);
  EXPECT_EQ(ServicesManager::LeaderBoard(), leaderBoard);
  EXPECT_EQ(ServicesManager::Score(), score);
}

// The hub sits below the services and does not name them: once the program connects the
// services' hooks, every hub's wake makes a manager with everything bound where there is
// none. Before that, a hub wakes without services.
TEST_F(ServicesManagerTest, AWakingHubMakesTheManagerAndBindsEveryServiceWithAds) {
  // The hook outlives a single test, so it is cleared first to get a hub that wakes unconnected.
  framework::EventController::SetServicesStart(nullptr);
  framework::EventsList events;
  engine::SceneManager::Register("services hub", [&](engine::Scene&) {
    engine::GameObject::Create("Hub")->AddComponent<framework::EventController>(&events);
  });
  // The scene just registered is the last in the list, whatever was registered before it.
  const int hubScene = engine::SceneManager::sceneCountInBuildSettings() - 1;
  engine::SceneManager::LoadSceneNow(hubScene);
  std::vector<ServicesManager*> found;
  engine::SceneManager::FindObjectsOfType(found);
  EXPECT_TRUE(found.empty());

  ServicesManager::ConnectHooks();
  // Loading the same scene again wakes a new hub; only the connected hook differs from the first
  // load.
  engine::SceneManager::LoadSceneNow(hubScene);
  engine::SceneManager::FindObjectsOfType(found);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_TRUE(found[0]->IsInitAllServices());
  EXPECT_NE(ServicesManager::Ads(), nullptr);
  EXPECT_NE(ServicesManager::Score(), nullptr);
}

TEST_F(ServicesManagerTest, WithoutAdsTheLeaderBoardAndScoreAreStillBound) {
  ServicesManager::Instance()->InitServices(false, false);
  EXPECT_EQ(ServicesManager::Ads(), nullptr);
  EXPECT_EQ(ServicesManager::AdsReward(), nullptr);
  EXPECT_NE(ServicesManager::LeaderBoard(), nullptr);
  EXPECT_NE(ServicesManager::Score(), nullptr);
  // The first-time mark is written without ads as well.
  EXPECT_TRUE(engine::PreferenceStore::Default().HasKey("ServiceFirstTime"));
}

TEST_F(ServicesManagerTest, TheAdRelayRunsThePendingCallbackOnTheNextFrameOnce) {
  ServicesManager* manager = ServicesManager::Instance();
  engine::FrameLoop::Step();
  int finished = 0;
  int skipped = 0;
  manager->SetWaitFullAdsClose([&] { ++finished; }, [&] { ++skipped; });
  // The call only records the state; the callback runs in the next frame, after which the state is
  // None again.
  manager->OnFullAdsSkip();
  EXPECT_EQ(manager->GetFullAdsState(), FullAdsState::Skip);
  EXPECT_EQ(skipped, 0);
  engine::FrameLoop::Step();
  EXPECT_EQ(skipped, 1);
  EXPECT_EQ(manager->GetFullAdsState(), FullAdsState::None);
  // The skip callback was dropped when it ran, so a second skip finds nothing to call, even over
  // three frames.
  manager->OnFullAdsSkip();
  engine::FrameLoop::StepFrames(3);
  EXPECT_EQ(skipped, 1);
  // The finish callback stayed stored.
  EXPECT_EQ(finished, 0);
  // A skip uses up only the skip callback; the one for finishing is still armed and runs now.
  manager->OnFullAdsFinish();
  engine::FrameLoop::Step();
  EXPECT_EQ(finished, 1);
}

TEST_F(ServicesManagerTest, ACallbackThatArmsTheRelayAgainKeepsItsNewCallbacks) {
  ServicesManager* manager = ServicesManager::Instance();
  engine::FrameLoop::Step();
  int second = 0;
  // The outer callback arms the relay while the relay is running it. The relay must therefore let
  // go of the old callback before calling it; clearing afterwards would wipe the new one and leave
  // second at 0.
  manager->SetWaitFullAdsClose([&] { manager->SetWaitFullAdsClose([&] { ++second; }, nullptr); }, nullptr);
  manager->OnFullAdsFinish();
  engine::FrameLoop::Step();
  manager->OnFullAdsFinish();
  engine::FrameLoop::Step();
  EXPECT_EQ(second, 1);
}

TEST_F(ServicesManagerTest, PauseAndQuitFlushTheStoreAndResumeDoesNot) {
  ServicesManager::DataSecure()->SetString("SaveData", "on pause");
  // False means resume, which must leave the secure entry unflushed; the pause after it writes it
  // out.
  engine::Lifecycle::SendApplicationPause(false);
  EXPECT_TRUE(engine::PreferenceStore::Default().HasUnflushedChanges());
  engine::Lifecycle::SendApplicationPause(true);
  EXPECT_FALSE(engine::PreferenceStore::Default().HasUnflushedChanges());
  // Written after the pause's flush, so only the quit can bring this entry to disk.
  ServicesManager::DataNormal()->SetInt("plain", 3);
  engine::Lifecycle::SendApplicationQuit();
  // Opening the file again makes the checks read what reached the disk, not what was still in
  // memory.
  engine::PreferenceStore::OpenDefault(m_File);
  EXPECT_EQ(ServicesManager::DataSecure()->GetString("SaveData", ""), "on pause");
  EXPECT_EQ(ServicesManager::DataNormal()->GetInt("plain", 0), 3);
}

TEST_F(ServicesManagerTest, ClearDataRemovesSecureAndPlainEntries) {
  ServicesManager* manager = ServicesManager::Instance();
  ServicesManager::DataSecure()->SetObject("SaveGame", std::vector<std::vector<int>>{{1, 2}, {3, 4}});
  ServicesManager::DataSecure()->SetString("SaveData", "{}");
  ServicesManager::DataNormal()->SetString("result_gdpr", "1");
  // Saved before clearing, so the entries are really in the file and ClearData has something to
  // remove there. The second save then writes the removal, which the reopened file shows.
  manager->SaveData();
  manager->ClearData();
  manager->SaveData();
  engine::PreferenceStore::OpenDefault(m_File);
  EXPECT_FALSE(ServicesManager::DataSecure()->HasKey("SaveGame"));
  EXPECT_FALSE(ServicesManager::DataSecure()->HasKey("SaveData"));
  EXPECT_FALSE(ServicesManager::DataNormal()->HasKey("result_gdpr"));
}

TEST_F(ServicesManagerTest, SurvivesASceneLoadAndIsGoneAfterQuit) {
  engine::SceneManager::Register("a", [](engine::Scene&) {});
  engine::SceneManager::Register("b", [](engine::Scene&) {});
  engine::SceneManager::LoadSceneNow(0);
  ServicesManager* manager = ServicesManager::Instance();
  ServicesManager::DataNormal();
  engine::SceneManager::LoadSceneNow(1);
  engine::FrameLoop::Step();
  EXPECT_EQ(ServicesManager::Instance(), manager);
  // The object is gone once the next frame has been played. From then on Instance and the
  // accessors return null and do not make a new manager.
  engine::GameObject::Destroy(manager->gameObject());
  engine::FrameLoop::Step();
  EXPECT_EQ(ServicesManager::Instance(), nullptr);
  EXPECT_EQ(ServicesManager::DataSecure(), nullptr);
  EXPECT_EQ(ServicesManager::Ads(), nullptr);
}

TEST(ServicesConfig, ThePackagedFileReadsAndABadMemberIsNamed) {
  std::string error;
  const auto packaged = services::ServicesConfig::Load(services::ServicesConfig::PackagedPath(), error);
  ASSERT_TRUE(packaged) << error;
  EXPECT_EQ(packaged->SecretKey, "");
  EXPECT_FALSE(packaged->abTestConfigs.empty());

  engine::Json json = *packaged;
  const std::string good = engine::JsonToText(json);
  // Written back in declaration order.
  EXPECT_EQ(good.rfind("{\"bundleVersion\":", 0), 0u);
  const auto reread = services::ServicesConfig::Parse(good, "config", error);
  ASSERT_TRUE(reread) << error;
  EXPECT_EQ(reread->PrimaryAdsConfig, packaged->PrimaryAdsConfig);

  struct Case {
    std::string member;
    engine::Json value;
  };
  // Each value has the wrong shape for its member: text, a number for a flag, a list entry or
  // object lacking its own members, and null.
  const std::vector<Case> cases = {{"bundleVersion", "one"},
                                   {"IsNoAds", 1},
                                   {"abTestConfigs", engine::Json::array({engine::Json::object()})},
                                   {"QuorvexConfig5", engine::Json::object({{"AndroidAppId", ""}})},
                                   {"GDPR_KEY", nullptr}};
  for (const Case& c : cases) {
    // A fresh copy for each row, so exactly one member is broken at a time.
    engine::Json broken = json;
    broken[c.member] = c.value;
    // Cleared so that the message of the row before cannot satisfy the check.
    error.clear();
    EXPECT_FALSE(services::ServicesConfig::Parse(engine::JsonToText(broken), "config", error)) << c.member;
    // The second argument of Parse opens the message, so a reader learns both the source and the
    // member.
    EXPECT_NE(error.find("config: member \"" + c.member + "\""), std::string::npos) << error;
  }
  engine::Json missing = json;
  // A missing member is refused like a wrong one and not filled with a default.
  missing.erase("ZelAppId");
  EXPECT_FALSE(services::ServicesConfig::Parse(engine::JsonToText(missing), "config", error));
  EXPECT_NE(error.find("ZelAppId"), std::string::npos) << error;
  // Valid JSON that is not an object fails too, and an unreadable file gives an empty result, not
  // an exception.
  EXPECT_FALSE(services::ServicesConfig::Parse("[]", "config", error));
  EXPECT_FALSE(services::ServicesConfig::Load("/nonexistent/services_config.json", error));
}

}  // namespace
