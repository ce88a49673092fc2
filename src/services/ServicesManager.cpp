/*
 * Builds the game's service objects in two stages and hands out borrowed pointers to them. An
 * accessor call, Start or InitServices binds the basic services through BindIfNeeded; InitServices
 * then adds the leaderboard, login and score, which lean on the secure data service, and the ads
 * if asked. One flag per stage makes it run once. Update drives the leaderboard connection and
 * delivers the end of a full-screen ad, which OnFullAdsFinish and OnFullAdsSkip only record.
 * Pausing and quitting flush both data services.
 */
#include "services/ServicesManager.h"

#include "engine/core/Debug.h"
#include "engine/core/FrameTime.h"
#include "engine/io/PreferenceStore.h"
#include "framework/EventController.h"
#include "persistence/DataController.h"
#include "persistence/GeneralJsonModule.h"
#include "persistence/PrefsModule.h"
#include "persistence/SecurePrefsModule.h"
#include "services/AdsMock.h"
#include "services/AdsRewardMock.h"
#include "services/LeaderBoardMock.h"
#include "services/LeaderBoardServer.h"
#include "services/LoginMock.h"
#include "services/LoginServer.h"
#include "services/ScoreModule.h"
#include "services/ServiceHostsConfig.h"
#include "services/TimeModule.h"
#include "services/TimeServerModule.h"
#include "services/UserLocationIP.h"

namespace services {

void ServicesManager::ConnectHooks() {
  framework::EventController::SetServicesStart([] {
    // The instance is looked up at each call, so a start signal that comes after the manager is
    // gone does nothing. A repeated signal is stopped by the guard in InitServices.
    if (ServicesManager* services = ServicesManager::Instance()) services->InitServices(true, false);
  });
  persistence::DataController::SetSecureDataSource(&ServicesManager::DataSecure);
}

ServicesManager::ServicesManager()
    : m_Config(&ServicesConfig::Packaged()), m_AndroidTrackerID(TRACKER_APP_ID), m_IOSTrackerID(TRACKER_APP_ID) {}

// Members are destroyed in reverse order of declaration, which would take m_LeaderboardClient and
// m_Json away before the services that keep them; the explicit resets impose the right order.
ServicesManager::~ServicesManager() {
  // Users before what they use: the score service keeps the secure data service and the
  // leaderboard, the leaderboard and the login their connection, which keeps the secure
  // data service; the web and data services keep the JSON service.
  m_Score.reset();
  m_Login.reset();
  m_LeaderBoard.reset();
  m_LeaderboardClient.reset();
  m_Location.reset();
  m_TimeServer.reset();
  m_DataSecure.reset();
  m_DataNormal.reset();
}

ServicesManager* ServicesManager::Bound() {
  ServicesManager* manager = Instance();
  if (manager != nullptr) manager->BindIfNeeded();
  return manager;
}

void ServicesManager::BindIfNeeded() {
  if (isInit) return;
  // Set before the binding, so that an accessor reached while a service is being constructed
  // returns at the check above instead of binding a second time.
  isInit = true;
  InitBindingInjection();
}

// m_Json must come first, because the data, location and server time services are each given a
// reference to it. The last two also get this manager as the behaviour that runs their request
// routines.
void ServicesManager::InitBindingInjection() {
  m_Json = std::make_unique<persistence::GeneralJsonModule>();
  m_Time = std::make_unique<TimeModule>();
  m_DataNormal = std::make_unique<persistence::PrefsModule>(*m_Json);
  m_DataSecure = std::make_unique<persistence::SecurePrefsModule>(*m_Json);
  m_Location = std::make_unique<UserLocationIP>(this, *m_Json);
  m_TimeServer = std::make_unique<TimeServerModule>(this, *m_Json);
}

// The slot is a pointer to member, so it is read only after the manager is known to exist and its
// basic services are bound. The caller gets a plain pointer; ownership stays in the slot.
template <class Service>
Service* ServicesManager::Bound(std::unique_ptr<Service> ServicesManager::*slot) {
  ServicesManager* manager = Bound();
  return manager != nullptr ? (manager->*slot).get() : nullptr;
}

persistence::IDataService* ServicesManager::DataNormal() { return Bound(&ServicesManager::m_DataNormal); }
persistence::IDataService* ServicesManager::DataSecure() { return Bound(&ServicesManager::m_DataSecure); }
persistence::IJsonService* ServicesManager::Json() { return Bound(&ServicesManager::m_Json); }
ITimeService* ServicesManager::Time() { return Bound(&ServicesManager::m_Time); }
ITimeServer* ServicesManager::TimeServer() { return Bound(&ServicesManager::m_TimeServer); }
IAdsService* ServicesManager::Ads() { return Bound(&ServicesManager::m_Ads); }
IAdsRewardService* ServicesManager::AdsReward() { return Bound(&ServicesManager::m_AdsReward); }
ILeaderBoardService* ServicesManager::LeaderBoard() { return Bound(&ServicesManager::m_LeaderBoard); }
IScoreService* ServicesManager::Score() { return Bound(&ServicesManager::m_Score); }
IUserLocation* ServicesManager::Location() { return Bound(&ServicesManager::m_Location); }
ILoginService* ServicesManager::Login() { return Bound(&ServicesManager::m_Login); }

void ServicesManager::Init() { BindIfNeeded(); }

// Only the first call counts: if it passes false for isShowAds, the ad slots stay null for the
// rest of the run, even if a later call passes true.
void ServicesManager::InitServices(bool isShowAds, [[maybe_unused]] bool isHaveLeaderBoard) {
  BindIfNeeded();
  if (isInitAllServices) return;
  isInitAllServices = true;
  if (isShowAds) {
    m_Ads = std::make_unique<AdsMock>();
    m_Ads->Init(AdsConfig{});
    m_AdsReward = std::make_unique<AdsRewardMock>();
    m_AdsReward->Init();
  }
  const std::string& host = ServiceHostsConfig::Packaged().leaderboardHost;
  if (host.empty()) {
    m_LeaderBoard = std::make_unique<LeaderBoardMock>();
    m_Login = std::make_unique<LoginMock>();
  } else {
    // The leaderboard and the login share this one client by reference, so it has to be made
    // before both.
    m_LeaderboardClient = std::make_unique<LeaderboardClient>(host, *m_DataSecure, engine::WebRequest::Options{});
    m_LeaderBoard = std::make_unique<LeaderBoardServer>(*m_LeaderboardClient);
    m_Login = std::make_unique<LoginServer>(*m_LeaderboardClient);
  }
  // Comes after the branch above, since either branch fills m_LeaderBoard and the score service
  // takes a reference to it.
  m_Score = std::make_unique<ScoreModule>(*m_DataSecure, *m_LeaderBoard);
  m_DataNormal->SetBool(std::string(SERVICE_FIRST_TIME), false);
}

void ServicesManager::InitAdAfterGDPR([[maybe_unused]] bool isAcceptConsent) {}

void ServicesManager::SaveData() {
  BindIfNeeded();
  m_DataNormal->Save();
  m_DataSecure->Save();
}

void ServicesManager::ClearData() {
  BindIfNeeded();
  engine::PreferenceStore::Default().DeleteAll();
}

// Arming drops an ad result that was recorded but not yet delivered, along with both earlier
// callbacks.
void ServicesManager::SetWaitFullAdsClose(std::function<void()> closeCallback, std::function<void()> skipCallback) {
  m_FullAdsState = FullAdsState::None;
  m_OnFullAdsFinish = std::move(closeCallback);
  m_OnFullAdsSkip = std::move(skipCallback);
}

void ServicesManager::OnFullAdsFinish() { m_FullAdsState = FullAdsState::Finish; }

void ServicesManager::OnFullAdsSkip() { m_FullAdsState = FullAdsState::Skip; }

void ServicesManager::InitTracker() {
  // The desktop build carries no attribution-tracking package: say so once, with the id
  // a package would be given.
  engine::Debug::Log("attribution tracking: no tracking service on this platform (app id " + m_AndroidTrackerID + ")");
}

void ServicesManager::Start() { BindIfNeeded(); }

void ServicesManager::Update() {
  if (m_LeaderboardClient) m_LeaderboardClient->Update(engine::FrameTime::unpausedRealtime());
  std::function<void()>* pending = nullptr;
  if (m_FullAdsState == FullAdsState::Skip) pending = &m_OnFullAdsSkip;
  if (m_FullAdsState == FullAdsState::Finish) pending = &m_OnFullAdsFinish;
  // Cleared before the callback runs, so one recorded result is delivered once, and a result
  // recorded by the callback itself waits for the next Update. It is cleared even when no callback
  // is armed.
  m_FullAdsState = FullAdsState::None;
  if (pending == nullptr || !*pending) return;
  // Taken out of its slot before it runs, so that a callback that arms the relay again
  // keeps its new callbacks.
  std::function<void()> callback = std::move(*pending);
  *pending = nullptr;
  callback();
}

void ServicesManager::OnApplicationPause(bool paused) {
  if (paused) SaveData();
}

void ServicesManager::OnApplicationQuit() { SaveData(); }

}  // namespace services
