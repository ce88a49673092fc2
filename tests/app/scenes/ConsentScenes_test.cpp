/*
 * Follows the consent question from the routing scene through the answer to the ads demo and the
 * game. The loading scene reads the stored answer and leads either to the GDPR scene or to
 * AdsDemo, so the tests set or clear preferences first and then look at which scene is active.
 * Preferences live in a file of the test's own, which lets a test reopen it as a new start would.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "app/scenes/AdsDemoScene.h"
#include "app/scenes/GDPR.h"
#include "app/scenes/GdprScene.h"
#include "app/scenes/LoadingScene.h"
#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/io/PreferenceStore.h"
#include "engine/loop/FrameLoop.h"
#include "engine/render/Screen.h"
#include "framework/RunState.h"
#include "services/ServiceHostsConfig.h"
#include "support/CanvasTaps.h"

namespace {

class ConsentScenesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    framework::RunState::Reset();
    engine::Screen::SetSize(540, 960);
    // The privacy test taps a link; with opening switched off it can still read the requested
    // address from lastOpenedURL.
    engine::Application::SetOpenLinks(false);
    // A file left by an earlier process with the same id could hold an answer and skip the
    // question.
    std::filesystem::remove(m_File);
    engine::PreferenceStore::OpenDefault(m_File);
    engine::SceneManager::Register("start", [](engine::Scene&) {});
    engine::SceneManager::Register("game", [](engine::Scene&) { engine::GameObject::Create("Board"); });
    engine::SceneManager::Register("loading", app::BuildLoadingScene);
    engine::SceneManager::Register("GDPR", app::BuildGdprScene);
    engine::SceneManager::Register("AdsDemo", app::BuildAdsDemoScene);
  }
  void TearDown() override {
    framework::RunState::Reset();
    engine::PreferenceStore::Default().DeleteAll();
    // The emptied store is flushed before its file is removed, so no change is left waiting to be
    // written.
    engine::PreferenceStore::Default().Flush();
    std::filesystem::remove(m_File);
  }

  // The scene a start at the routing scene ends up in.
  std::string RouteFromLoading() {
    engine::SceneManager::LoadSceneNow(engine::SceneManager::GetBuildIndex("loading"));
    // The first scene loaded only decides where to go; the two frames let it do so and bring up
    // the scene it chose.
    engine::FrameLoop::StepFrames(2);
    return engine::SceneManager::ActiveScene().name();
  }

  engine::GameObject* Find(const std::string& path) { return testsupport::FindOnCanvas(path); }
  void Tap(const std::string& path) { ASSERT_TRUE(testsupport::TapOnCanvas(path)) << path; }

  bool IsShown(const std::string& path) {
    // A path that finds nothing counts as not shown, so EXPECT_FALSE alone does not prove that a
    // panel exists. The answer test shows each panel in one of its two cases, which confirms both
    // names.
    engine::GameObject* object = Find(path);
    return object && object->activeSelf();
  }

  // The process id keeps test processes running at the same time out of each other's files.
  const std::filesystem::path m_File =
      std::filesystem::temp_directory_path() / ("numrise-consent-" + std::to_string(::getpid()) + ".sqlite");
};

TEST_F(ConsentScenesTest, RoutingAsksUntilAnAnswerIsStored) {
  EXPECT_EQ(RouteFromLoading(), "GDPR");
  // A stored 0 counts as no answer, just like a missing key; only the 1 below moves on to the ads
  // demo.
  engine::PreferenceStore::Default().SetInt("result_gdpr", 0);
  EXPECT_EQ(RouteFromLoading(), "GDPR");
  engine::PreferenceStore::Default().SetInt("result_gdpr", 1);
  EXPECT_EQ(RouteFromLoading(), "AdsDemo");
}

TEST_F(ConsentScenesTest, TheAdsDemoLeadsOnToTheGame) {
  engine::PreferenceStore::Default().SetInt("result_gdpr", 1);
  ASSERT_EQ(RouteFromLoading(), "AdsDemo");
  Tap("PlayButton");
  engine::FrameLoop::Step();
  EXPECT_EQ(engine::SceneManager::ActiveScene().name(), "game");
}

TEST_F(ConsentScenesTest, TheQuestionIsTheAppNameAndTheConsentParagraph) {
  EXPECT_EQ(app::GDPR::kConsentText.size(), 495u);
  // The paragraph brings its own leading space, as it is joined directly to the app name:
  // "Numrise" and " personalises" make the opening words.
  EXPECT_EQ(app::GDPR::kConsentText.front(), ' ');
  ASSERT_EQ(RouteFromLoading(), "GDPR");
  const auto* label = Find("MainPanel/MainText")->GetComponent<engine::TextLabel>();
  ASSERT_NE(label, nullptr);
  // The label breaks lines at spaces; the words are the question's.
  std::string text = label->text();
  // At least one break must be there, which shows the text was wrapped; each break took the place
  // of one space, so putting the spaces back restores the wording.
  EXPECT_NE(std::ranges::count(text, '\n'), 0);
  std::ranges::replace(text, '\n', ' ');
  EXPECT_EQ(text, std::string(app::GDPR::kAppName) + app::GDPR::kConsentText);
  EXPECT_TRUE(text.starts_with("Numrise personalises"));
  EXPECT_TRUE(IsShown("MainPanel"));
  EXPECT_FALSE(IsShown("YesPanel"));
  EXPECT_FALSE(IsShown("NoPanel"));
}

TEST_F(ConsentScenesTest, AnAnswerIsStoredShownAndSkipsTheQuestionNextTime) {
  const struct {
    const char* button;
    int sdk;
    const char* shown;
    const char* hidden;
  } cases[] = {
      {"MainPanel/YesButton", 1, "YesPanel", "NoPanel"},
      {"MainPanel/NoButton", 0, "NoPanel", "YesPanel"},
  };
  for (const auto& c : cases) {
    // The answer stored in the first case would otherwise send the second straight to AdsDemo.
    engine::PreferenceStore::Default().DeleteAll();
    ASSERT_EQ(RouteFromLoading(), "GDPR") << c.button;
    Tap(c.button);
    // Yes and no both store 1 here, because this key only records that the question was answered.
    // The choice itself is in result_gdpr_sdk, 1 for yes and 0 for no; the default of -1 tells a
    // missing key from a no.
    EXPECT_EQ(engine::PreferenceStore::Default().GetInt("result_gdpr", -1), 1) << c.button;
    EXPECT_EQ(engine::PreferenceStore::Default().GetInt("result_gdpr_sdk", -1), c.sdk) << c.button;
    EXPECT_FALSE(IsShown("MainPanel")) << c.button;
    EXPECT_TRUE(IsShown(c.shown)) << c.button;
    EXPECT_FALSE(IsShown(c.hidden)) << c.button;

    // Each answer panel has its own CloseButton, so the path starts with the panel this case
    // shows.
    Tap(std::string(c.shown) + "/CloseButton");
    engine::FrameLoop::Step();
    EXPECT_EQ(engine::SceneManager::ActiveScene().name(), "AdsDemo") << c.button;

    // The answer is on disk at once: the next start, even after a kill, skips the question.
    EXPECT_FALSE(engine::PreferenceStore::Default().HasUnflushedChanges()) << c.button;
    // Opening the file again makes the following route depend on what was written to it, not on
    // values held in memory.
    engine::PreferenceStore::OpenDefault(m_File);
    EXPECT_EQ(RouteFromLoading(), "AdsDemo") << c.button;
  }
}

TEST_F(ConsentScenesTest, PrivacyPolicyOpensTheConfiguredPageAndStoresNothing) {
  ASSERT_EQ(RouteFromLoading(), "GDPR");
  Tap("MainPanel/PrivacyButton");
  EXPECT_EQ(engine::Application::lastOpenedURL(), services::ServiceHostsConfig::Packaged().privacyPolicyUrl);
  // HasKey is asked rather than GetInt, so that even a stored 0 would be noticed.
  EXPECT_FALSE(engine::PreferenceStore::Default().HasKey("result_gdpr"));
  EXPECT_TRUE(IsShown("MainPanel"));
}

}  // namespace
