#include "persistence/DataController.h"

#include "board/BoardData.h"
#include "engine/GameObject.h"
#include "framework/Controllers.h"

namespace persistence {

void DataController::LocateController() {
  framework::Controllers::Add<DataController>(this);
  framework::Controllers::Add<const board::BoardData>(m_BoardData);
}

void DataController::SetListenEvents(framework::EventController& controller, const framework::EventsList& events) {}

bool DataController::IsActive() const { return gameObject()->activeSelf(); }

}  // namespace persistence
