#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "framework/IController.h"
#include "framework/IEventListener.h"
#include "framework/IEventStart.h"

namespace engine {
class GameObject;
class TextLabel;
}  // namespace engine

namespace ui {

// The first-run lesson: a few cards over the whole screen that tell how to play. It opens
// by itself on the first start of a player who has not finished it, and from the "?"
// button of the pause panel. A tap anywhere goes on to the next card; after the last one,
// or when it is skipped (Escape), it is remembered as finished and does not open by
// itself again. While it is open it takes every tap, so none reaches the board.
class LessonController : public engine::Behaviour,
                         public framework::IController,
                         public framework::IEventListener,
                         public framework::IEventStart {
 public:
  // A plain preference: the lesson was finished or skipped once.
  static constexpr std::string_view LESSON_DONE = "LessonDone";

  // Set by the scene builder: the overlay that takes the taps, and its cards in order.
  engine::GameObject* m_Lesson = nullptr;
  std::vector<engine::GameObject*> m_Steps;
  // The goal chip of the stars card, which shows the player's goal of the moment.
  engine::TextLabel* m_GoalLabel = nullptr;

  void LocateController() override;
  bool IsActive() const override;
  void SetListenEvents(framework::EventController&, const framework::EventsList&) override {}
  // Opens the lesson on a first start (play count 1) that has not seen it through.
  void BehaviourStart() override;

  // Opens the lesson at its first card.
  void Show();
  // The next card, or the end after the last one.
  void Next();
  // Ends the lesson at once.
  void Skip();
  bool isShown() const;
  // The cards' tiles (a face with a label named "Number" on it) take the ink of the
  // palette in use, as the board's own tiles do.
  void RecolourTiles() const;
  // The card shown, from 0.
  std::size_t step() const { return m_Step; }
  static bool IsDone();

 private:
  void ShowStep(std::size_t step);
  void Finish();

  std::size_t m_Step = 0;
};

}  // namespace ui
