#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "framework/Singleton.h"
#include "persistence/IDataService.h"
#include "persistence/IJsonService.h"
#include "services/FullAdsState.h"
#include "services/IAdsRewardService.h"
#include "services/IAdsService.h"
#include "services/ILeaderBoardService.h"
#include "services/ILoginService.h"
#include "services/IScoreService.h"
#include "services/ITimeServer.h"
#include "services/ITimeService.h"
#include "services/IUserLocation.h"
#include "services/LeaderboardClient.h"
#include "services/ServicesConfig.h"

namespace services {

// The one place where the game's platform-facing services are made and looked up. It
// lives once per run on a scene object of its own that survives scene loads.
//
// The always-present services (JSON, local time, both data services, location, server
// time) are bound on the first use of any accessor or operation, or when the manager's
// object starts; the others (ads, rewarded videos, leaderboard, score) by the first
// InitServices. A slot that nothing has filled answers nullptr, and so does every
// accessor once the manager is gone at quit.
class ServicesManager : public framework::Singleton<ServicesManager> {
 public:
  static constexpr std::string_view SERVICE_FIRST_TIME = "ServiceFirstTime";
  // The attribution-tracking app id of this game, the same on both platforms.
  static constexpr std::string_view TRACKER_APP_ID = "io.numrise.game";

  ServicesManager();
  ~ServicesManager() override;
  ServicesManager(const ServicesManager&) = delete;
  ServicesManager& operator=(const ServicesManager&) = delete;

  // The hub and the data controller sit below the services and reach them only through
  // their hooks: with these set, every hub binds the services as it wakes, and every data
  // controller reads and writes through the encrypted data service. Until then a scene
  // runs without services and saves nothing. The program sets them once, before its
  // first scene; so does a test that plays a scene with the services.
  static void ConnectHooks();

  static persistence::IDataService* DataNormal();
  static persistence::IDataService* DataSecure();
  static persistence::IJsonService* Json();
  static ITimeService* Time();
  static ITimeServer* TimeServer();
  static IAdsService* Ads();
  static IAdsRewardService* AdsReward();
  static ILeaderBoardService* LeaderBoard();
  static IScoreService* Score();
  static IUserLocation* Location();
  static ILoginService* Login();

  void Init();
  // Binds the remaining services once; later calls change nothing. The leaderboard,
  // login and score services are bound whatever isHaveLeaderBoard says: to the
  // leaderboard server that services.json names, else to the placeholders.
  void InitServices(bool isShowAds, bool isHaveLeaderBoard);
  // The ad package takes its consent from the consent scene directly; nothing to do here.
  void InitAdAfterGDPR(bool isAcceptConsent);
  template <class T, class Action>
  static void DoActionIfNotNull(const T* object, Action&& action) {
    if (object != nullptr) action();
  }
  // Flushes both data services to disk.
  void SaveData();
  // Deletes every entry of the preference store: both data services and every other key.
  void ClearData();

  // The full-screen ad relay: the reaction to the end of an ad runs on the frame after it.
  void SetWaitFullAdsClose(std::function<void()> closeCallback, std::function<void()> skipCallback);
  void OnFullAdsFinish();
  void OnFullAdsSkip();

  void InitTracker();

  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  bool IsInit() const { return isInit; }
  bool IsInitAllServices() const { return isInitAllServices; }
  FullAdsState GetFullAdsState() const { return m_FullAdsState; }
  float LastFullAdsTime() const { return lastFullAdsTime; }
  const ServicesConfig* Config() const { return m_Config; }
  const std::string& AndroidTrackerID() const { return m_AndroidTrackerID; }
  const std::string& IOSTrackerID() const { return m_IOSTrackerID; }

 private:
  // The instance with its always-present services bound; nullptr once it is gone.
  static ServicesManager* Bound();
  // That service of the bound instance; nullptr when there is none.
  template <class Service>
  static Service* Bound(std::unique_ptr<Service> ServicesManager::*slot);
  void BindIfNeeded();
  void InitBindingInjection();

  const ServicesConfig* m_Config;
  std::unique_ptr<persistence::IDataService> m_DataNormal;
  std::unique_ptr<persistence::IDataService> m_DataSecure;
  std::unique_ptr<persistence::IJsonService> m_Json;
  std::unique_ptr<ITimeService> m_Time;
  std::unique_ptr<ITimeServer> m_TimeServer;
  std::unique_ptr<IAdsService> m_Ads;
  std::unique_ptr<IAdsRewardService> m_AdsReward;
  std::unique_ptr<ILeaderBoardService> m_LeaderBoard;
  std::unique_ptr<IScoreService> m_Score;
  std::unique_ptr<IUserLocation> m_Location;
  std::unique_ptr<ILoginService> m_Login;
  // The connection to the leaderboard server behind the leaderboard and the login, when
  // services.json names one.
  std::unique_ptr<LeaderboardClient> m_LeaderboardClient;
  bool isInit = false;
  bool isInitAllServices = false;
  float lastFullAdsTime = -1.0f;
  std::function<void()> m_OnFullAdsFinish;
  std::function<void()> m_OnFullAdsSkip;
  FullAdsState m_FullAdsState = FullAdsState::None;
  std::string m_AndroidTrackerID;
  std::string m_IOSTrackerID;
};

}  // namespace services
