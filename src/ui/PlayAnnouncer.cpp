#include "ui/PlayAnnouncer.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Announcer.h"
#include "framework/Components.h"
#include "framework/Controllers.h"
#include "framework/EventController.h"
#include "framework/EventsList.h"
#include "ui/AccessTexts.h"

namespace ui {

void PlayAnnouncer::LocateController() {
  framework::Controllers::Add<PlayAnnouncer>(this);
  framework::Controllers::Add<framework::IPlayNotices>(this);
}

bool PlayAnnouncer::IsActive() const { return gameObject()->activeSelf(); }

void PlayAnnouncer::SetListenEvents(framework::EventController& controller, const framework::EventsList& events) {
  controller.ListenEvent(events.GAME_OVER, [](framework::EventParam) {
    engine::Announcer::Announce(
        AccessTexts::Fill(AccessTexts::kGameOver, {{"score", framework::Components::GameData.score}}));
  });
}

void PlayAnnouncer::BehaviourAwake() { engine::Announcer::DescribeScreen(AccessTexts::kCanvasLabel); }

void PlayAnnouncer::OnMerge(std::int32_t tiles, std::int32_t number, std::int32_t cleared) {
  std::string line = AccessTexts::Fill(
      AccessTexts::kMerged, {{"tiles", tiles}, {"number", number}, {"score", framework::Components::GameData.score}});
  if (cleared > 0) line += " " + AccessTexts::Fill(AccessTexts::kCleared, {{"number", cleared}});
  engine::Announcer::Announce(line);
}

void PlayAnnouncer::OnLoneTile(std::int32_t number) {
  engine::Announcer::Announce(AccessTexts::Fill(AccessTexts::kLone, {{"number", number}}));
}

}  // namespace ui
