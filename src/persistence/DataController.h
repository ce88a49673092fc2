#pragma once
#include <cstdint>

#include "board/Grid.h"
#include "engine/Component.h"
#include "framework/IController.h"
#include "framework/IEventListener.h"
#include "framework/IEventStart.h"

namespace board {
struct BoardData;
}

namespace persistence {

// Loads and saves the player's progress and the game in progress. So far it only answers
// the save call the board rules make; the saved records come with persistence.
class DataController : public engine::Component,
                       public framework::IController,
                       public framework::IEventListener,
                       public framework::IEventStart {
 public:
  void LocateController() override;
  void SetListenEvents(framework::EventController& controller, const framework::EventsList& events) override;
  void BehaviourStart() override {}
  bool IsActive() const override;

  // Writes the progress record; nothing is written yet.
  void SaveData() {}
  // The board of the game in progress saved at the last stop, or nullptr; nothing is
  // saved yet.
  const board::Grid<std::int32_t>* LastSaveGame() const { return nullptr; }

  // The board configuration, set by the scene; the controller registers it for everyone.
  void SetBoardData(const board::BoardData* boardData) { m_BoardData = boardData; }

 private:
  const board::BoardData* m_BoardData = nullptr;
};

}  // namespace persistence
