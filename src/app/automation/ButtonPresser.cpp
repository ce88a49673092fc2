/*
 * Presses a button by event name: the finder set from outside gives a screen point, which is
 * turned to window pixels and fed to the input as a press, then a release. Until SetFinder is
 * called, Press fails.
 */
#include "app/automation/ButtonPresser.h"

#include "engine/render/Screen.h"
#include "engine/ui/Input.h"

namespace app {
namespace {

ButtonPresser::Finder& TheFinder() {
  static ButtonPresser::Finder finder;
  return finder;
}

}  // namespace

void ButtonPresser::SetFinder(Finder finder) { TheFinder() = std::move(finder); }

bool ButtonPresser::Press(const std::string& event, std::string& why) {
  engine::Vector2 screen;
  if (!TheFinder() || !TheFinder()(event, screen, why)) {
    // A finder's own reason is kept; this text fills in when it gave none.
    if (why.empty()) why = "no active, interactable button raises " + event;
    return false;
  }
  const float windowY = static_cast<float>(engine::Screen::height()) - screen.y;
  engine::Input::OnPointer(screen.x, windowY, true, false);
  engine::Input::OnPointer(screen.x, windowY, false, false);
  return true;
}

}  // namespace app
