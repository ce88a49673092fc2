#pragma once
#include <functional>
#include <optional>
#include <string>

namespace app {

// The script commands every build has: tap, wait, press, key, pause, resume, screenshot
// and quit.
class BasicScriptCommands {
 public:
  // Writes a picture of the current frame; nothing on success, else why it failed.
  using Screenshot = std::function<std::optional<std::string>(const std::string& file)>;
  static void Define(Screenshot screenshot);
};

}  // namespace app
