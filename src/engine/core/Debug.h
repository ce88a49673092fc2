#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The game's plain text log. Lines go to standard error while the log is switched on;
// the last lines are also kept in memory so that tests can read what was written.
class Debug {
 public:
  static void Log(std::string_view text);
  static void LogError(std::string_view text);

  // Whether Log writes anything. Errors are always written.
  static void SetEnabled(bool enabled);
  static bool IsEnabled();

  // Lines written since the last ClearHistory (both Log and LogError), oldest first.
  static const std::vector<std::string>& History();
  static void ClearHistory();
  // Whether written lines are also printed to standard error (tests switch it off).
  static void SetEcho(bool echo);
};

}  // namespace engine
