#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/loop/FrameLoop.h"
#include "framework/Controllers.h"
#include "framework/EventController.h"
#include "framework/EventsList.h"
#include "framework/IController.h"
#include "framework/IEventAwake.h"
#include "framework/IEventFixedUpdate.h"
#include "framework/IEventListener.h"
#include "framework/IEventStart.h"
#include "framework/IEventUpdate.h"
#include "framework/RunState.h"

namespace frameworktest {

// A controller that takes every step and writes what happens to it into a shared
// journal as "name:step", so a test can read the order of the hub's calls.
class ProbeController : public engine::Component,
                        public framework::IController,
                        public framework::IEventListener,
                        public framework::IEventAwake,
                        public framework::IEventStart,
                        public framework::IEventUpdate,
                        public framework::IEventFixedUpdate {
 public:
  explicit ProbeController(std::vector<std::string>& journal) : m_Journal(journal) {}

  void LocateController() override {
    Note("locate");
    framework::Controllers::Add<ProbeController>(this);
  }
  void SetListenEvents(framework::EventController& controller, const framework::EventsList& events) override {
    Note("listen");
    controller.ListenEvent(events.GAME_INIT, [this](framework::EventParam) { Note("GAME_INIT"); });
  }
  void BehaviourAwake() override { Note("awake"); }
  void BehaviourStart() override { Note("start"); }
  void BehaviourUpdate(float deltaTime) override {
    Note("update");
    lastUpdateDelta = deltaTime;
  }
  void BehaviourFixedUpdate(float deltaTime) override {
    Note("fixed");
    lastFixedDelta = deltaTime;
  }
  bool IsActive() const override { return gameObject()->activeSelf(); }

  float lastUpdateDelta = 0.0f;
  float lastFixedDelta = 0.0f;

 private:
  void Note(const std::string& step) { m_Journal.push_back(gameObject()->name() + ":" + step); }
  std::vector<std::string>& m_Journal;
};

// Builds test scenes through a real scene load, with the hub on a root object and the
// packaged-shape event list, and leaves a clean engine and registry behind.
class HubFixture : public ::testing::Test {
 protected:
  void SetUp() override { Clean(); }
  void TearDown() override { Clean(); }

  // Loads a scene whose hub object is handed to fill for the controllers below it.
  framework::EventController* LoadHubScene(const std::function<void(engine::GameObject& hubObject)>& fill) {
    framework::EventController* hub = nullptr;
    engine::SceneManager::Register("hub test", [&](engine::Scene&) {
      engine::GameObject* hubObject = engine::GameObject::Create("Hub");
      hub = hubObject->AddComponent<framework::EventController>(&m_Events);
      fill(*hubObject);
    });
    engine::SceneManager::LoadSceneNow(engine::SceneManager::sceneCountInBuildSettings() - 1);
    return hub;
  }

  // A probe controller on a new scene object under parent.
  ProbeController* AddProbe(engine::GameObject& parent, const std::string& name, bool active = true) {
    engine::GameObject* object = engine::GameObject::Create(name, parent.transform());
    object->SetActive(active);
    return object->AddComponent<ProbeController>(m_Journal);
  }

  // The journal entries of one step, in order ("A", "B" for "A:start", "B:start").
  std::vector<std::string> WhoTook(const std::string& step) const {
    std::vector<std::string> names;
    for (const std::string& entry : m_Journal) {
      const auto colon = entry.find(':');
      if (entry.substr(colon + 1) == step) names.push_back(entry.substr(0, colon));
    }
    return names;
  }

  static bool LogContains(const std::string& text) {
    for (const std::string& line : engine::Debug::History())
      if (line.find(text) != std::string::npos) return true;
    return false;
  }

  framework::EventsList m_Events;
  std::vector<std::string> m_Journal;

 private:
  static void Clean() { framework::RunState::Reset(); }
};

}  // namespace frameworktest
