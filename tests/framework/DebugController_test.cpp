/*
 * Checks what the debug controller does at start and on GAME_INIT. At start it shows or hides two
 * test panels by test mode, and turns the log on when either test mode or the editor is on. On
 * GAME_INIT it may replace the target number with the one from the board configuration. Each case
 * builds a fresh hub scene; since start waits for the first frame, the panel test steps once
 * before it looks, while the event tests raise directly.
 */
#include "framework/DebugController.h"

#include <gtest/gtest.h>

#include "HubFixture.h"
#include "board/BoardData.h"
#include "board/Game.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/loop/FrameLoop.h"
#include "framework/Components.h"
#include "framework/RunState.h"

namespace frameworktest {
namespace {

using framework::DebugController;

class DebugControllerTest : public HubFixture {
 protected:
  // The editor flag and the log switch are engine-wide, so they are put back here or later tests
  // would inherit them.
  void TearDown() override {
    engine::Application::SetEditor(false);
    engine::Debug::SetEnabled(true);
    HubFixture::TearDown();
  }

  // A hub with the debug controller and its two test panels (both on, as authored).
  DebugController* LoadDebugScene(bool testMode) {
    DebugController* debug = nullptr;
    hub = LoadHubScene([&](engine::GameObject& h) {
      engine::GameObject* object = engine::GameObject::Create("Debug", h.transform());
      debug = object->AddComponent<DebugController>();
      // Mode and panels are set while the scene is being built, so they are in place before the
      // first frame runs the start step.
      debug->SetTestMode(testMode);
      debug->SetTestGameOver(engine::GameObject::Create("TestGameOver", object->transform()));
      debug->SetTestGetTarget(engine::GameObject::Create("TestGetTarget", object->transform()));
    });
    return debug;
  }

  // Set again by each LoadDebugScene; a pointer from before a reset must not be used.
  framework::EventController* hub = nullptr;
};

TEST_F(DebugControllerTest, StartShowsTestPanelsAndSwitchesTheLogByModeAndEditor) {
  const struct {
    bool testMode, editor, expectPanels, expectLog;
  } cases[] = {
      {false, false, false, false}, {false, true, false, true}, {true, false, true, true}, {true, true, true, true}};
  for (const auto& c : cases) {
    framework::RunState::Reset();
    engine::Application::SetEditor(c.editor);
    // The log begins in the opposite state, so a start step that leaves it alone fails in every
    // row.
    engine::Debug::SetEnabled(!c.expectLog);
    DebugController* debug = LoadDebugScene(c.testMode);
    engine::FrameLoop::Step();
    EXPECT_EQ(framework::Controllers::Get<DebugController>(), debug);
    EXPECT_EQ(debug->testGameOver()->activeSelf(), c.expectPanels) << "test mode " << c.testMode;
    EXPECT_EQ(debug->testGetTarget()->activeSelf(), c.expectPanels) << "test mode " << c.testMode;
    EXPECT_EQ(engine::Debug::IsEnabled(), c.expectLog) << "test mode " << c.testMode << ", editor " << c.editor;
  }
}

TEST_F(DebugControllerTest, GameInitUsesTheTestTargetOnlyInTestModeOnTheFirstStartsOfTheApp) {
  board::BoardData data;
  data.testTargetNumber = 5;
  const struct {
    bool testMode;
    // The edge lies between 1 and 2: counts 0 and 1 take the test target 5, while 2 and 9 keep 13.
    // Without test mode even a count of 0 keeps 13.
    int countAppPlay, expectedTarget;
  } cases[] = {{true, 0, 5}, {true, 1, 5}, {true, 2, 13}, {true, 9, 13}, {false, 0, 13}};
  for (const auto& c : cases) {
    framework::RunState::Reset();
    LoadDebugScene(c.testMode);
    // Registered again in each round because the reset empties the registry.
    framework::Controllers::Add<board::BoardData>(&data);
    framework::Components::GameData.countAppPlay = c.countAppPlay;
    framework::Components::GameData.targetNumber = 13;
    hub->RaiseEvent(m_Events.GAME_INIT, framework::EventParam(nullptr));
    EXPECT_EQ(framework::Components::GameData.targetNumber, c.expectedTarget)
        << "test mode " << c.testMode << ", app started " << c.countAppPlay << " times";
  }
}

TEST_F(DebugControllerTest, GameInitWithoutAConfigurationKeepsTheTarget) {
  // Test mode and a count of 0 would pick the test target, but no BoardData is registered here, so
  // the handler has to cope with a lookup that finds nothing.
  LoadDebugScene(true);
  framework::Components::GameData.countAppPlay = 0;
  framework::Components::GameData.targetNumber = 13;
  hub->RaiseEvent(m_Events.GAME_INIT, framework::EventParam(nullptr));
  EXPECT_EQ(framework::Components::GameData.targetNumber, 13);
}

}  // namespace
}  // namespace frameworktest
