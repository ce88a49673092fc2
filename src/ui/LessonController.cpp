/*
 * Shows a set of cards one at a time and stores a flag once they have been gone through or
 * skipped. Show starts at card 0 and Next moves on. Skip and the last Next both end in Finish,
 * where the overlay is hidden and the flag written.
 */
#include "ui/LessonController.h"

#include <charconv>
#include <functional>
#include <string>

#include "board/Game.h"
#include "engine/core/GameObject.h"
#include "engine/ui/TextLabel.h"
#include "framework/BoardTileSystem.h"
#include "framework/Components.h"
#include "framework/Controllers.h"
#include "framework/Systems.h"
#include "services/ServicesManager.h"
#include "ui/ObjectSwitch.h"
#include "ui/UIController.h"

namespace ui {

void LessonController::LocateController() { framework::Controllers::Add<LessonController>(this); }

bool LessonController::IsActive() const { return gameObject()->activeSelf(); }

void LessonController::BehaviourStart() {
  // Without a data service IsDone answers false, so the lesson still opens at play count 1.
  if (framework::Components::GameData.countAppPlay == 1 && !IsDone()) Show();
}

void LessonController::Show() {
  RecolourTiles();
  // The goal of the game in play, in the language spoken then and after a change of it.
  if (m_GoalLabel) m_GoalLabel->SetTextMaker(UIController::GoalText);
  // The card is chosen before the overlay goes on, so the one left from an earlier showing does
  // not appear.
  ShowStep(0);
  ObjectSwitch::On(m_Lesson);
}

void LessonController::Next() {
  if (!isShown()) return;
  // Adding to the step rather than subtracting from the size keeps an empty list from wrapping
  // round: 1 < 0 fails and the lesson finishes.
  if (m_Step + 1 < m_Steps.size())
    ShowStep(m_Step + 1);
  else
    Finish();
}

void LessonController::Skip() {
  if (isShown()) Finish();
}

bool LessonController::isShown() const { return ObjectSwitch::IsOn(m_Lesson); }

void LessonController::RecolourTiles() const {
  const std::function<void(const engine::GameObject&)> visit = [&visit](const engine::GameObject& object) {
    auto* label = object.GetComponent<engine::TextLabel>();
    if (label && object.name() == "Number") {
      const std::string& text = label->text();
      const char* end = text.data() + text.size();
      std::int32_t number = 0;
      // The whole text must be a number, so "2x" is passed over. Empty or overflowing text also
      // reaches the end but leaves number at 0, which the second test rejects.
      if (std::from_chars(text.data(), end, number).ptr == end && number > 0) {
        const engine::Color ink =
            framework::Systems::BoardTile().GetColorTextNumber(number, framework::Components::GameBoard);
        label->SetColor(ink.WithAlpha(label->color().a));
      }
    }
    for (const auto& child : object.children()) visit(*child);
  };
  for (const engine::GameObject* step : m_Steps)
    if (step) visit(*step);
}

bool LessonController::IsDone() {
  const persistence::IDataService* data = services::ServicesManager::DataNormal();
  return data && data->GetBool(std::string(LESSON_DONE), false);
}

void LessonController::ShowStep(std::size_t step) {
  m_Step = step;
  for (std::size_t i = 0; i < m_Steps.size(); ++i) ObjectSwitch::Set(m_Steps[i], i == step);
}

void LessonController::Finish() {
  ObjectSwitch::Off(m_Lesson);
  persistence::IDataService* data = services::ServicesManager::DataNormal();
  // The overlay is already off here, so the lesson closes even when nothing can be stored.
  if (!data) return;
  data->SetBool(std::string(LESSON_DONE), true);
  data->Save();
}

}  // namespace ui
