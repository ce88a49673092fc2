/*
 * Wakes a scene's controllers in fixed phases and then forwards engine callbacks to them. Awake
 * registers the hub, lets controllers register themselves, starts the services, takes the camera,
 * collects controllers by interface, and only then lets them subscribe and wake. Later callbacks
 * walk the collected arrays and ask IsActive again before each call. Events take a separate path:
 * ListenEvent files handlers under the event's identity, and RaiseEvent runs them synchronously.
 */
#include "framework/EventController.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/FrameTime.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "framework/CameraHelper.h"
#include "framework/Controllers.h"
#include "framework/EventObject.h"
#include "framework/EventsList.h"
#include "framework/IController.h"
#include "framework/IEventAwake.h"
#include "framework/IEventFixedUpdate.h"
#include "framework/IEventListener.h"
#include "framework/IEventStart.h"
#include "framework/IEventUpdate.h"

namespace framework {
namespace {

constexpr int kTargetFrameRate = 60;

EventController::ServicesStart s_ServicesStart = nullptr;

// A script inactive at this moment is left out for the hub's whole life, as the arrays are filled
// only in Awake. One that is collected and later turns inactive is merely skipped while it stays
// so.
template <class I>
void CollectFrom(const engine::GameObject& object, std::vector<I*>& into) {
  I* script = object.GetComponent<I>();
  if (script && script->IsActive()) into.push_back(script);
}

}  // namespace

// Each child comes just before its own children: A, A1, A2, then B.
template <class Visit>
void EventController::Walk(Visit&& visit) const {
  // Indexing, not iterators: a controller may add scene objects while it is located.
  const auto& children = gameObject()->children();
  for (std::size_t i = 0; i < children.size(); ++i) {
    const engine::GameObject& child = *children[i];
    visit(child);
    for (std::size_t j = 0; j < child.children().size(); ++j) visit(*child.children()[j]);
  }
}

// An inactive object skips only its own controller; the walk still visits its children, which are
// judged by their own flag.
void EventController::LocateControllers() const {
  Walk([](const engine::GameObject& object) {
    if (!object.activeSelf()) return;
    if (IController* controller = object.GetComponent<IController>()) controller->LocateController();
  });
}

void EventController::CollectArrays() {
  // One array after the other, so each keeps the walk order on its own.
  Walk([this](const engine::GameObject& object) { CollectFrom(object, m_Listeners); });
  Walk([this](const engine::GameObject& object) { CollectFrom(object, m_AwakeEvents); });
  Walk([this](const engine::GameObject& object) { CollectFrom(object, m_StartEvents); });
  Walk([this](const engine::GameObject& object) { CollectFrom(object, m_UpdateEvents); });
  Walk([this](const engine::GameObject& object) { CollectFrom(object, m_FixedUpdateEvents); });
}

void EventController::Awake() {
  Controllers::Add<EventController>(this);
  Controllers::Add<EventsList>(m_EventsList);
  LocateControllers();
  if (s_ServicesStart) s_ServicesStart();
  CameraHelper::SetMainCam(engine::Camera::main());
  // The counter is static, so a newly woken hub has to restart it.
  s_UpdateStep = 0;
  CollectArrays();
  engine::Application::SetTargetFrameRate(kTargetFrameRate);
  if (m_EventsList) {
    for (IEventListener* listener : m_Listeners)
      if (listener->IsActive()) listener->SetListenEvents(*this, *m_EventsList);
  } else {
    engine::Debug::LogError("EventController has no events list: no controller subscribes to events");
  }
  // All subscriptions are done by now, so an event raised from a wake step reaches the handlers of
  // every listener.
  for (IEventAwake* awake : m_AwakeEvents)
    if (awake->IsActive()) awake->BehaviourAwake();
}

void EventController::SetServicesStart(ServicesStart start) { s_ServicesStart = start; }

void EventController::Start() {
  for (IEventStart* start : m_StartEvents)
    if (start->IsActive()) start->BehaviourStart();
}

void EventController::Update() {
  const float deltaTime = engine::FrameTime::deltaTime();
  for (IEventUpdate* update : m_UpdateEvents)
    if (update->IsActive()) update->BehaviourUpdate(deltaTime);
}

void EventController::FixedUpdate() {
  // Counted before the controllers run, so during the first fixed step they read 1.
  ++s_UpdateStep;
  const float deltaTime = engine::FrameTime::fixedDeltaTime();
  for (IEventFixedUpdate* fixedUpdate : m_FixedUpdateEvents)
    if (fixedUpdate->IsActive()) fixedUpdate->BehaviourFixedUpdate(deltaTime);
}

void EventController::ListenEvent(const EventObject* gameEvent, Handler onEvent) {
  if (!gameEvent) {
    engine::Debug::LogError("listen to a null event: the handler is left out");
    return;
  }
  // The first subscription to an event creates its list.
  m_DictEvents[gameEvent->GetInstanceID()].push_back(std::move(onEvent));
}

void EventController::ListenEvent(const std::vector<const EventObject*>& gameEvents, const Handler& onEvent) {
  for (const EventObject* gameEvent : gameEvents) ListenEvent(gameEvent, onEvent);
}

void EventController::ListenEvent(const Handler& onEvent, const std::vector<const EventObject*>& gameEvents) {
  ListenEvent(gameEvents, onEvent);
}

void EventController::RaiseEvent(const EventObject* gameEvent, const EventParam& param) {
  if (!gameEvent) {
    engine::Debug::LogError("raise a null event: nothing runs");
    return;
  }
  // A lookup with find, not operator[], so raising an event nobody listens to adds no empty list.
  const auto found = m_DictEvents.find(gameEvent->GetInstanceID());
  if (found == m_DictEvents.end()) return;
  // This reference survives a handler subscribing to another event: an unordered_map may rehash on
  // insertion, but its elements stay where they are.
  const std::deque<Handler>& handlers = found->second;
  // The length is read afresh before every call: handlers appended meanwhile run too.
  for (std::size_t index = 0; index < handlers.size(); ++index) handlers[index](param);
}

}  // namespace framework
