#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Vector2.h"
#include "engine/lang/Translation.h"
#include "framework/IController.h"
#include "framework/IEventListener.h"
#include "framework/IEventStart.h"
#include "persistence/PlayerStats.h"

namespace engine {
class GameObject;
class RectTransform;
class TextLabel;
}  // namespace engine

namespace ui {

// The player's stats: each game over counts the finished game (kept encrypted beside
// the progress record), and the chart button of the pause panel opens a card with the
// numbers, a bar for each top tile reached and a line of the last scores. The card
// closes with its button, Escape or a tap beside it. With a leaderboard server it also
// shows the player's name there, which Rename changes: by the system's own prompt where
// there is one (the browser's), else by typing into the card, Enter keeping the name
// and Escape leaving it as it was.
class StatsController : public engine::Behaviour,
                        public framework::IController,
                        public framework::IEventListener,
                        public framework::IEventStart {
 public:
  // One bar of the top tiles' chart, the highest tile on the right.
  struct Bar {
    // Its column, placed so that the bars in use stand in the middle of the card.
    engine::RectTransform* column = nullptr;
    // The bar in its track, as tall as its share of the most games at one top tile.
    engine::RectTransform* fill = nullptr;
    engine::TextLabel* tile = nullptr;
    engine::TextLabel* count = nullptr;
  };
  // How many top tiles the chart has bars for: the highest ones reached.
  static constexpr std::size_t kBars = 8;
  // Dots drawn between two scores of the line.
  static constexpr std::size_t kLineSteps = 4;

  // Set by the scene builder.
  engine::GameObject* m_Panel = nullptr;
  engine::TextLabel* m_Games = nullptr;
  engine::TextLabel* m_BestScore = nullptr;
  engine::TextLabel* m_Average = nullptr;
  engine::TextLabel* m_Streak = nullptr;
  engine::TextLabel* m_BestStreak = nullptr;
  std::vector<Bar> m_Bars;
  engine::Vector2 m_BarColumn;
  float m_BarsY = 0.0f;
  float m_TrackHeight = 0.0f;
  // The line's dots, kRecent score marks and then kLineSteps - 1 between each two, and
  // the area they are placed in (from its bottom left corner).
  std::vector<engine::RectTransform*> m_Marks;
  std::vector<engine::RectTransform*> m_Steps;
  engine::Vector2 m_LineArea;
  float m_MarkSide = 0.0f;
  float m_StepSide = 0.0f;
  // Shown instead of the charts before the first game.
  engine::GameObject* m_Charts = nullptr;
  engine::GameObject* m_Empty = nullptr;
  // The name's line, its label and the button that renames.
  engine::GameObject* m_NameLine = nullptr;
  engine::TextLabel* m_Name = nullptr;
  // The card, its size with the name's line, and the room that line takes at its foot:
  // where the line is hidden the card is that much shorter, its contents hanging from its
  // top as they were.
  engine::RectTransform* m_Card = nullptr;
  engine::Vector2 m_CardSize;
  float m_NameRoom = 0.0f;

  static constexpr const char* kRenameQuestion = engine::TrLater("Your name on everyone's board:");
  static constexpr const char* kNameRefused = engine::TrLater("1 to 20 letters, please");
  static constexpr const char* kNameKept = engine::TrLater("Name changed");

  void LocateController() override;
  bool IsActive() const override;
  void SetListenEvents(framework::EventController& controller, const framework::EventsList& events) override;
  // Reads the stored stats.
  void BehaviourStart() override;

  void Update() override;

  void Show();
  void Hide();
  // Starts a rename; a second call while typing keeps what is typed.
  void Rename();
  // Gives the player that name; false (and a toast saying why) for one the server would
  // not take.
  bool SubmitName(const std::string& name);
  bool isTyping() const { return m_Typing; }
  bool isShown() const;
  // Counts the game that just ended (a daily game for the streak too) and stores the stats.
  void RecordGame();
  // Counts a finished daily game of the day for the streak and stores the stats; false
  // when a game of that day counted already.
  bool CountDaily(const std::string& day);
  const persistence::PlayerStats& stats() const { return m_Stats; }

  // Today's date on the game's clock (local time), "YYYY-MM-DD".
  static std::string Today();

 private:
  void Fill();
  void FillBars();
  void FillLine();
  void Store();
  void FillName();
  void StopTyping();

  persistence::PlayerStats m_Stats;
  bool m_Typing = false;
  std::string m_Typed;
};

}  // namespace ui
