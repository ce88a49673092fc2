#pragma once
#include <string>

namespace engine {

// Hands a web link to the system's browser. Each platform has its own way: the desktop
// runs xdg-open, the browser build opens a new tab (its own SystemBrowser.cpp in
// engine/web replaces the desktop one).
class SystemBrowser {
 public:
  // False when no browser took the link.
  static bool Open(const std::string& url);
};

}  // namespace engine
