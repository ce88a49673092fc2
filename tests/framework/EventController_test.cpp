/*
 * Tests the hub that drives all controllers and carries events between them. Loading a hub scene
 * wakes the hub, which walks its children once and runs locate, listen and awake on what it finds;
 * start, update and fixed steps follow with the frames. Probe controllers write each step into a
 * shared journal, and the tests compare its order. The second half tests the event bus alone:
 * handlers are kept per event object and called in order, directly inside RaiseEvent, so nesting,
 * growth and exceptions all show up in the caller.
 */
#include "framework/EventController.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "HubFixture.h"
#include "engine/core/Application.h"
#include "engine/core/FrameTime.h"
#include "engine/loop/FrameLoop.h"
#include "framework/Controllers.h"
#include "framework/EventObject.h"
#include "framework/EventsList.h"

namespace frameworktest {
namespace {

using framework::EventController;
using framework::EventParam;
using Names = std::vector<std::string>;

class EventControllerTest : public HubFixture {};

// Hub
//   A            located
//     A1         located (second level)
//       A1deep   never: third level
//     A2         located
//   Off          off at wake: never
//   B            located
//   Holder       (off, no controller)
//     H1         located: its own flag is on
TEST_F(EventControllerTest, WalkVisitsTwoLevelsInChildOrderAndSkipsObjectsOffAtWake) {
  LoadHubScene([&](engine::GameObject& hub) {
    ProbeController* a = AddProbe(hub, "A");
    ProbeController* a1 = AddProbe(*a->gameObject(), "A1");
    AddProbe(*a1->gameObject(), "A1deep");
    AddProbe(*a->gameObject(), "A2");
    AddProbe(hub, "Off", false);
    AddProbe(hub, "B");
    engine::GameObject* holder = engine::GameObject::Create("Holder", hub.transform());
    // Only the holder's own flag is cleared. H1 keeps its flag on, which is the one the walk looks
    // at.
    holder->SetActive(false);
    AddProbe(*holder, "H1");
  });
  const Names order = {"A", "A1", "A2", "B", "H1"};
  EXPECT_EQ(WhoTook("locate"), order);
  EXPECT_EQ(WhoTook("listen"), order);
  EXPECT_EQ(WhoTook("awake"), order);
  EXPECT_TRUE(WhoTook("start").empty()) << "start steps wait for the first frame";

  // Wake runs every step of one kind before the next kind begins.
  const Names wake = {"A:locate", "A1:locate", "A2:locate", "B:locate", "H1:locate",
                      "A:listen", "A1:listen", "A2:listen", "B:listen", "H1:listen",
                      "A:awake",  "A1:awake",  "A2:awake",  "B:awake",  "H1:awake"};
  // Because every locate comes before the first listen, a controller may look up any other located
  // one from its listen step on, whatever their order in the tree.
  EXPECT_EQ(m_Journal, wake);

  engine::FrameLoop::Step();
  // H1 gets start and update too, though its parent is off: the frame steps go by the controller's
  // own flag as well.
  EXPECT_EQ(WhoTook("start"), order);
  EXPECT_EQ(WhoTook("update"), order);
  engine::FrameLoop::Step();
  EXPECT_EQ(WhoTook("start"), order) << "start runs once";
  // The journal is never emptied here, so two frames of five controllers give ten entries.
  EXPECT_EQ(WhoTook("update").size(), 2 * order.size());
}

TEST_F(EventControllerTest, WakeRegistersTheHubAndTheEventListAndSetsTheFrameRate) {
  // Set to another value first, so that the 60 below can only come from the wake.
  engine::Application::SetTargetFrameRate(30);
  EventController* hub = LoadHubScene([](engine::GameObject&) {});
  EXPECT_EQ(framework::Controllers::Get<EventController>(), hub);
  EXPECT_EQ(framework::Controllers::Get<framework::EventsList>(), &m_Events);
  EXPECT_EQ(engine::Application::targetFrameRate(), 60);
}

TEST_F(EventControllerTest, ControllerOffAtWakeStaysOutAfterItIsSwitchedOn) {
  ProbeController* late = nullptr;
  EventController* hub = LoadHubScene([&](engine::GameObject& h) { late = AddProbe(h, "Late", false); });
  late->gameObject()->SetActive(true);
  // Frames of the fixed length give fixed steps as well as updates a chance to reach the late
  // controller.
  engine::FrameLoop::StepFrames(3, engine::FrameTime::fixedDeltaTime());
  hub->RaiseEvent(m_Events.GAME_INIT, EventParam(nullptr));
  // front() would be undefined on an empty journal, but the message is evaluated only when the
  // check fails, and then there is an entry.
  EXPECT_TRUE(m_Journal.empty()) << m_Journal.front();
  EXPECT_EQ(framework::Controllers::Get<ProbeController>(), nullptr);
}

TEST_F(EventControllerTest, ControllerSwitchedOffAfterWakeSkipsStepsButStillGetsEvents) {
  ProbeController* off = nullptr;
  EventController* hub = LoadHubScene([&](engine::GameObject& h) {
    AddProbe(h, "On");
    off = AddProbe(h, "Off");
  });
  // By now the wake has run, so this controller has already subscribed, but its start step is
  // still to come. Being off skips the steps, while the subscription stays.
  off->gameObject()->SetActive(false);
  engine::FrameLoop::StepFrames(2, engine::FrameTime::fixedDeltaTime());
  hub->RaiseEvent(m_Events.GAME_INIT, EventParam(nullptr));

  EXPECT_EQ(WhoTook("start"), Names{"On"});
  EXPECT_EQ(WhoTook("update"), (Names{"On", "On"}));
  EXPECT_EQ(WhoTook("fixed"), (Names{"On", "On"}));
  EXPECT_EQ(WhoTook("GAME_INIT"), (Names{"On", "Off"}));
}

TEST_F(EventControllerTest, StepsForwardTheFrameAndFixedStepLengths) {
  ProbeController* probe = nullptr;
  LoadHubScene([&](engine::GameObject& h) { probe = AddProbe(h, "P"); });
  engine::FrameTime::SetTimeScale(0.5f);
  // The frame of 0.04 at time scale 0.5 arrives as 0.02. The fixed step length is passed on
  // unscaled.
  engine::FrameLoop::Step(0.04f);
  EXPECT_FLOAT_EQ(probe->lastUpdateDelta, 0.02f) << "the scaled frame length";
  EXPECT_FLOAT_EQ(probe->lastFixedDelta, engine::FrameTime::fixedDeltaTime());
}

TEST_F(EventControllerTest, UpdateStepStartsAtZeroWhenTheHubWakesAndCountsFixedSteps) {
  // A leftover of 99 shows that the wake sets the counter to zero and does not merely find it
  // there.
  EventController::SetUpdateStep(99);
  LoadHubScene([](engine::GameObject&) {});
  EXPECT_EQ(EventController::UpdateStep(), 0);
  engine::FrameLoop::StepFrames(5, engine::FrameTime::fixedDeltaTime());
  EXPECT_EQ(EventController::UpdateStep(), 5);
  // One frame as long as three fixed steps takes the counter from 5 to 8, so the counter must not
  // be used to count frames.
  engine::FrameLoop::Step(3 * engine::FrameTime::fixedDeltaTime());
  EXPECT_EQ(EventController::UpdateStep(), 8) << "a long frame takes several fixed steps";
}

// Loads a hub with no controllers under it, so whatever lands in calls comes from handlers the
// test itself subscribed. The base SetUp has to run before the scene is loaded.
class EventBusTest : public HubFixture {
 protected:
  void SetUp() override {
    HubFixture::SetUp();
    hub = LoadHubScene([](engine::GameObject&) {});
  }
  // A handler that notes its tag.
  EventController::Handler Note(const std::string& tag) {
    // The tag is copied into the handler, which runs long after this call returns. The fixture is
    // held by pointer, so the handler must not be raised once the test is over.
    return [this, tag](EventParam) { calls.push_back(tag); };
  }

  EventController* hub = nullptr;
  Names calls;
};

TEST_F(EventBusTest, HandlersRunInSubscriptionOrderAndTwiceWhenSubscribedTwice) {
  const EventController::Handler twice = Note("twice");
  hub->ListenEvent(m_Events.UI_PAUSE, Note("first"));
  hub->ListenEvent(m_Events.UI_PAUSE, twice);
  hub->ListenEvent(m_Events.UI_RESUME, Note("other event"));
  // The very same handler object again, after a subscription to another event. Nothing is merged,
  // so a controller that subscribes twice is called twice per raise.
  hub->ListenEvent(m_Events.UI_PAUSE, twice);
  hub->RaiseEvent(m_Events.UI_PAUSE, EventParam(nullptr));
  EXPECT_EQ(calls, (Names{"first", "twice", "twice"}));
}

TEST_F(EventBusTest, ListFormsSubscribeOnceToEachEventInOrder) {
  hub->ListenEvent({m_Events.UI_PAUSE, m_Events.UI_RESUME}, Note("events first"));
  // The events are listed the other way round here. The order within one event still follows the
  // ListenEvent calls, so "events first" leads.
  hub->ListenEvent(Note("handler first"), {m_Events.UI_RESUME, m_Events.UI_PAUSE});
  hub->RaiseEvent(m_Events.UI_RESUME, EventParam(nullptr));
  EXPECT_EQ(calls, (Names{"events first", "handler first"}));
}

TEST_F(EventBusTest, HandlerAppendedDuringARaiseRunsLaterInThatSameRaise) {
  // Enough appends that the handler list has to grow while its first handler runs.
  hub->ListenEvent(m_Events.GAME_INIT, [this](EventParam) {
    // The expected size is one outer call plus 100 added ones. RaiseEvent must therefore read the
    // list's length afresh on each turn and must not hold a handler by an address that growth can
    // move: this lambda goes on using its captured pointer after every append.
    calls.push_back("outer");
    for (int i = 0; i < 100; ++i) hub->ListenEvent(m_Events.GAME_INIT, Note("added"));
  });
  hub->RaiseEvent(m_Events.GAME_INIT, EventParam(nullptr));
  ASSERT_EQ(calls.size(), 101u);
  EXPECT_EQ(calls.front(), "outer");
  EXPECT_EQ(calls.back(), "added");
}

TEST_F(EventBusTest, RaiseFromAHandlerRunsToTheEndBeforeTheOuterRaiseGoesOn) {
  hub->ListenEvent(m_Events.UI_RESTART, [this](EventParam) {
    calls.push_back("restart handler");
    // Raising is a plain nested call, not a queue: both GAME_RESTART handlers finish before the
    // second UI_RESTART handler gets its turn. A handler must expect the state to have changed
    // when its own raise returns.
    hub->RaiseEvent(m_Events.GAME_RESTART, EventParam(nullptr));
  });
  hub->ListenEvent(m_Events.UI_RESTART, Note("restart handler 2"));
  hub->ListenEvent(m_Events.GAME_RESTART, Note("game restart 1"));
  hub->ListenEvent(m_Events.GAME_RESTART, Note("game restart 2"));
  hub->RaiseEvent(m_Events.UI_RESTART, EventParam(nullptr));
  EXPECT_EQ(calls, (Names{"restart handler", "game restart 1", "game restart 2", "restart handler 2"}));
}

TEST_F(EventBusTest, EachHandlerGetsItsOwnCopyOfThePayload) {
  engine::GameObject* sender = engine::GameObject::Create("Sender");
  std::vector<int> seen;
  for (int i = 0; i < 2; ++i) {
    hub->ListenEvent(m_Events.GAME_GET_TARGET, [&](EventParam param) {
      EXPECT_EQ(param.sender, sender);
      seen.push_back(std::any_cast<int>(param.p0));
      // Written to test for sharing: with one common payload the second handler would see -1, and
      // seen would be 12, -1.
      param.p0 = -1;
      // The sender and one value were given, so the second payload slot stays empty; handlers must
      // check it before a cast.
      EXPECT_FALSE(param.p1.has_value());
    });
  }
  hub->RaiseEvent(m_Events.GAME_GET_TARGET, EventParam(sender, 12));
  EXPECT_EQ(seen, (std::vector<int>{12, 12}));
}

TEST_F(EventBusTest, EventsWithoutSubscribersAndNullEventsDoNothing) {
  hub->RaiseEvent(m_Events.UI_SHARE, EventParam(nullptr));
  hub->RaiseEvent(m_Events.UI_LEADER_BOARD, EventParam(nullptr));
  // Checked before the null calls below, because those do write to the log.
  EXPECT_TRUE(engine::Debug::History().empty()) << "a raise nobody listens to is not an error";

  hub->ListenEvent(nullptr, Note("never"));
  hub->RaiseEvent(nullptr, EventParam(nullptr));
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(LogContains("listen to a null event"));
  EXPECT_TRUE(LogContains("raise a null event"));
}

TEST_F(EventBusTest, EventIdentityIsTheObjectNotItsName) {
  // Same name, different address. Handlers must be subscribed with the shared event objects, since
  // a newly made one reaches nobody.
  const framework::EventObject lookalike("GAME_INIT");
  hub->ListenEvent(m_Events.GAME_INIT, Note("game init"));
  hub->RaiseEvent(&lookalike, EventParam(nullptr));
  EXPECT_TRUE(calls.empty());
}

TEST_F(EventBusTest, FailingHandlerPassesToTheRaiserAndStopsTheRaise) {
  hub->ListenEvent(m_Events.GAME_OVER, [](EventParam) { throw std::runtime_error("broken handler"); });
  hub->ListenEvent(m_Events.GAME_OVER, Note("after"));
  // RaiseEvent does not catch, so the exception lands at whoever raised, and "after" is never
  // called. A handler that can fail has to deal with it itself if the rest are to run.
  EXPECT_THROW(hub->RaiseEvent(m_Events.GAME_OVER, EventParam(nullptr)), std::runtime_error);
  EXPECT_TRUE(calls.empty());
}

TEST_F(EventControllerTest, HubWithoutAnEventListSaysSoAndStillDrivesItsControllers) {
  // The scene is built by hand because this hub must come without an events list.
  engine::SceneManager::Register("no list", [&](engine::Scene&) {
    engine::GameObject* hubObject = engine::GameObject::Create("Hub");
    hubObject->AddComponent<EventController>();
    AddProbe(*hubObject, "P");
  });
  engine::SceneManager::LoadSceneNow(0);
  engine::FrameLoop::Step();
  EXPECT_TRUE(LogContains("add null controller"));
  EXPECT_TRUE(LogContains("EventController has no events list"));
  // Without a list the listen step is left out, so the probe subscribes to nothing, but its start
  // step still runs.
  EXPECT_EQ(WhoTook("listen"), Names{});
  EXPECT_EQ(WhoTook("start"), Names{"P"});
}

}  // namespace
}  // namespace frameworktest
