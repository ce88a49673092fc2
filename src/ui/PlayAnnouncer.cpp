/*
 * Turns play events into spoken lines: GAME_OVER arrives through the listener, merges and lone
 * tiles through the calls of IPlayNotices, and each is worded by AccessTexts and handed to
 * Announcer. The screen's description is set at awake, and again from Update once the translation
 * generation has moved on.
 */
#include "ui/PlayAnnouncer.h"

#include "engine/core/GameObject.h"
#include "engine/lang/Translation.h"
#include "engine/ui/Announcer.h"
#include "framework/Components.h"
#include "framework/Controllers.h"
#include "framework/EventController.h"
#include "framework/EventsList.h"
#include "ui/AccessTexts.h"

namespace ui {

void PlayAnnouncer::LocateController() {
  framework::Controllers::Add<PlayAnnouncer>(this);
  // Registered a second time under the interface, so a lookup by IPlayNotices can find it without
  // naming this class.
  framework::Controllers::Add<framework::IPlayNotices>(this);
}

bool PlayAnnouncer::IsActive() const { return gameObject()->activeSelf(); }

void PlayAnnouncer::SetListenEvents(framework::EventController& controller, const framework::EventsList& events) {
  controller.ListenEvent(events.GAME_OVER, [](framework::EventParam) {
    engine::Announcer::Announce(AccessTexts::GameOver(framework::Components::GameData.score));
  });
}

void PlayAnnouncer::BehaviourAwake() {
  m_Language = engine::Translation::Generation();
  engine::Announcer::DescribeScreen(AccessTexts::CanvasLabel());
}

void PlayAnnouncer::Update() {
  if (m_Language != engine::Translation::Generation()) BehaviourAwake();
}

void PlayAnnouncer::OnMerge(std::int32_t tiles, std::int32_t number, std::int32_t cleared) {
  engine::Announcer::Announce(AccessTexts::Merged(tiles, number, framework::Components::GameData.score, cleared));
}

void PlayAnnouncer::OnLoneTile(std::int32_t number) { engine::Announcer::Announce(AccessTexts::Lone(number)); }

}  // namespace ui
