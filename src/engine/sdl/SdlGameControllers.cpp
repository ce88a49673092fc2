/*
 * Feeds game controllers to the game as key presses. Init must succeed before Update does
 * anything; then Update has SDL look at the pads, which queues events, and Handle takes those
 * events. Handle keeps m_Open in step with the pads plugged in, and Update uses that list to
 * decide how often to look.
 */
#include "engine/sdl/SdlGameControllers.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/ui/Input.h"

namespace engine {

SdlGameControllers::~SdlGameControllers() {
  CloseAll();
  // Only a subsystem this object started is given back, and only after its pads are closed.
  if (m_Started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool SdlGameControllers::Init(std::string& why) {
  if (m_Started) return true;
  // Stops SDL from polling the pads at each event pump, which leaves the polling to Update.
  SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "0");
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    why = SDL_GetError();
    return false;
  }
  m_Started = true;
  return true;
}

void SdlGameControllers::Update(double now) {
  // With no pad open, a look at 10.0 sets the next for 10.5, and calls before then return at once.
  // An open pad skips the wait.
  if (!m_Started || (m_Open.empty() && now < m_NextLook)) return;
  m_NextLook = now + kLookSeconds;
  SDL_GameControllerUpdate();
}

const char* SdlGameControllers::KeyFor(int button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return "Left";
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return "Right";
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return "Up";
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return "Down";
    case SDL_CONTROLLER_BUTTON_A:
      return "Space";
    case SDL_CONTROLLER_BUTTON_B:
      return "B";
    case SDL_CONTROLLER_BUTTON_Y:
      return "U";
    case SDL_CONTROLLER_BUTTON_START:
      return "Escape";
    default:
      return nullptr;
  }
}

bool SdlGameControllers::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED: {
      // Here the number is the device's index; in the other events, the pad's instance.
      SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which);
      if (!pad) {
        Debug::LogError(std::string("game controller not opened: ") + SDL_GetError());
        return true;
      }
      // SDL returns the same pointer for a device already open, so comparing pointers finds a
      // repeat.
      if (std::find(m_Open.begin(), m_Open.end(), pad) == m_Open.end()) {
        m_Open.push_back(pad);
        const char* name = SDL_GameControllerName(pad);
        Debug::Log(std::string("game controller: ") + (name ? name : "unnamed"));
      } else {
        // Opened twice (the event came again): SDL counts opens, so give the second back.
        SDL_GameControllerClose(pad);
      }
      return true;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      const auto gone = std::find_if(m_Open.begin(), m_Open.end(), [&event](SDL_GameController* pad) {
        return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == event.cdevice.which;
      });
      if (gone != m_Open.end()) {
        SDL_GameControllerClose(*gone);
        m_Open.erase(gone);
      }
      return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
      // A button without a key is still taken, so the caller does not handle it further.
      if (const char* key = KeyFor(event.cbutton.button)) Input::OnKey(key);
      return true;
    // Releases and stick movements are taken here but do nothing.
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
    case SDL_CONTROLLERDEVICEREMAPPED:
      return true;
    default:
      return false;
  }
}

void SdlGameControllers::CloseAll() {
  for (SDL_GameController* pad : m_Open) SDL_GameControllerClose(pad);
  m_Open.clear();
}

}  // namespace engine
