#pragma once
#include <string>

namespace engine {

// Tells a screen reader what just happened, where the platform has one to tell (the
// browser page's live region). The running platform installs its own; the game announces
// through Announce without knowing which one it is, and the last line is kept either way,
// so a run without one (the desktop, a test) can still be asked what was said.
class Announcer {
 public:
  virtual ~Announcer() = default;
  virtual void Say(const std::string& text) = 0;
  // What the game's screen is, for a screen reader to call it by (the page's canvas).
  virtual void Describe(const std::string& whatItIs) = 0;

  // The announcer in use, or nullptr where there is none.
  static Announcer* Current();
  // Installs an announcer (nullptr: none). The caller keeps it alive while it is in use.
  static void Use(Announcer* announcer);
  // Says the text through the announcer in use, if any, and keeps it as the last line.
  static void Announce(const std::string& text);
  // Tells the announcer in use what the screen is.
  static void DescribeScreen(const std::string& whatItIs);
  // The last line announced; empty before the first.
  static const std::string& last();
  // Forgets the last line (a fresh start of the engine in tests).
  static void ForgetLast();
};

}  // namespace engine
