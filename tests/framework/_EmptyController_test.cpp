/*
 * Checks that _EmptyController, placed below the hub in a test scene, registers itself, is taken
 * into the hub's start list and lets GAME_INIT pass without a line in the log. The fixture's reset
 * beforehand is what makes the empty log meaningful.
 */
#include "framework/_EmptyController.h"

#include <gtest/gtest.h>

#include "HubFixture.h"
#include "engine/core/Debug.h"
#include "engine/loop/FrameLoop.h"

namespace frameworktest {
namespace {

class EmptyControllerTest : public HubFixture {};

TEST_F(EmptyControllerTest, RegistersAndTakesGameInitQuietly) {
  framework::_EmptyController* empty = nullptr;
  framework::EventController* hub = LoadHubScene([&](engine::GameObject& h) {
    empty = engine::GameObject::Create("Empty", h.transform())->AddComponent<framework::_EmptyController>();
  });
  engine::FrameLoop::Step();
  hub->RaiseEvent(m_Events.GAME_INIT, framework::EventParam(nullptr));
  EXPECT_EQ(framework::Controllers::Get<framework::_EmptyController>(), empty);
  ASSERT_EQ(hub->startEvents().size(), 1u);
  EXPECT_TRUE(engine::Debug::History().empty());
}

}  // namespace
}  // namespace frameworktest
