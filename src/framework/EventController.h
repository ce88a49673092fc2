#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "framework/EventParam.h"

namespace framework {

class EventObject;
class EventsList;
class IEventAwake;
class IEventFixedUpdate;
class IEventListener;
class IEventStart;
class IEventUpdate;

// The scene's hub. It finds the controllers on the scene objects directly under its own
// object and one level further down (nothing deeper), registers and collects them when
// it wakes, then drives them from its own engine callbacks: their wake and start steps,
// and a per-frame and a fixed step with the elapsed seconds, in the order it found them.
// It is also the event bus: handlers run at once, in subscription order.
//
// Build the hub's scene inside a scene load, so that it wakes with every controller
// below it in place, and create the main camera before the hub.
class EventController : public engine::Behaviour {
 public:
  using Handler = std::function<void(EventParam)>;

  explicit EventController(EventsList* eventsList = nullptr) : m_EventsList(eventsList) {}
  EventController(const EventController&) = delete;

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  // Appends onEvent to the event's handlers. A handler appended twice runs twice; there is
  // no way to take one off, the lists live as long as the hub.
  void ListenEvent(const EventObject* gameEvent, Handler onEvent);
  void ListenEvent(const std::vector<const EventObject*>& gameEvents, const Handler& onEvent);
  void ListenEvent(const Handler& onEvent, const std::vector<const EventObject*>& gameEvents);
  // Calls every handler of the event now, each with its own copy of param. A handler may
  // raise events (they run to the end before this raise goes on) and may subscribe more
  // handlers (one added to this event runs later in this same raise). A handler's failure
  // passes to the raiser and the handlers after it do not run.
  void RaiseEvent(const EventObject* gameEvent, const EventParam& param);

  // Run by every hub as it wakes, right after its controllers are located: the services
  // sit above the hub and set it before the game starts, so that their services are
  // bound before any controller wakes. Unset, the hub starts no services.
  using ServicesStart = void (*)();
  static void SetServicesStart(ServicesStart start);

  // The number of fixed steps since the hub woke.
  static std::int64_t UpdateStep() { return s_UpdateStep; }
  static void SetUpdateStep(std::int64_t step) { s_UpdateStep = step; }

  EventsList* eventsList() const { return m_EventsList; }
  // The controllers collected when the hub woke, by the step they take.
  const std::vector<IEventListener*>& listeners() const { return m_Listeners; }
  const std::vector<IEventAwake*>& awakeEvents() const { return m_AwakeEvents; }
  const std::vector<IEventStart*>& startEvents() const { return m_StartEvents; }
  const std::vector<IEventUpdate*>& updateEvents() const { return m_UpdateEvents; }
  const std::vector<IEventFixedUpdate*>& fixedUpdateEvents() const { return m_FixedUpdateEvents; }

 private:
  // Calls visit on every scene object the walk looks at, in walk order.
  template <class Visit>
  void Walk(Visit&& visit) const;
  void LocateControllers() const;
  void CollectArrays();

  EventsList* m_EventsList = nullptr;
  std::vector<IEventListener*> m_Listeners;
  std::vector<IEventAwake*> m_AwakeEvents;
  std::vector<IEventStart*> m_StartEvents;
  std::vector<IEventUpdate*> m_UpdateEvents;
  std::vector<IEventFixedUpdate*> m_FixedUpdateEvents;
  // A deque per event: appending during a raise never moves the handler being called.
  std::unordered_map<std::int32_t, std::deque<Handler>> m_DictEvents;

  static inline std::int64_t s_UpdateStep = 0;
};

}  // namespace framework
