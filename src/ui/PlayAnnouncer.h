#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "framework/IController.h"
#include "framework/IEventAwake.h"
#include "framework/IEventListener.h"
#include "framework/IPlayNotices.h"

namespace ui {

// Tells a screen reader (the browser page's live region) what each tap did: the merge's
// group, its new number and the score, a tile that had nothing to merge with, and the end
// of a game; and what the game's screen is. The texts are AccessTexts'.
class PlayAnnouncer : public engine::Behaviour,
                      public framework::IController,
                      public framework::IEventListener,
                      public framework::IEventAwake,
                      public framework::IPlayNotices {
 public:
  void LocateController() override;
  bool IsActive() const override;
  void SetListenEvents(framework::EventController& controller, const framework::EventsList& events) override;
  // Tells the screen reader what the game's screen is, and again in another language.
  void BehaviourAwake() override;
  void Update() override;

  void OnMerge(std::int32_t tiles, std::int32_t number, std::int32_t cleared) override;
  void OnLoneTile(std::int32_t number) override;

 private:
  std::uint32_t m_Language = 0;
};

}  // namespace ui
