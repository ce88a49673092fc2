#pragma once
#include <cstddef>
#include <functional>
#include <string>

namespace engine {

// Hands a web link to the system's browser. Each platform has its own way and they
// share nothing, so there is no file for both builds, only the two platform parts:
// engine/core/desktop runs xdg-open and waits for its answer as below, engine/core/web
// opens a new tab and knows at once.
//
// Only the opener's end tells whether a browser took the link (xdg-open ends with a
// non-zero status when it finds none), so the answer comes later: the frame loop polls
// the openers without ever waiting on one, and stays awake while an answer is due.
class SystemBrowser {
 public:
  using Answer = std::function<void(bool opened)>;

  // How long an opener may run before it counts as having handed the link on: xdg-open
  // may stay for as long as the browser it started.
  static constexpr double kAnswerSeconds = 3.0;

  // Starts the opener for the link. False when none could be started, and then
  // `answered` is not called; else it is called once, from a later Poll (or at once
  // where the platform knows at once), with whether a browser took the link.
  static bool Open(const std::string& url, Answer answered);
  // Gives the answers of the openers that have ended or run past kAnswerSeconds, and
  // reaps the ones that ended after their answer. Never blocks: once a frame.
  static void Poll();
  // Openers whose answer is still to come.
  static std::size_t WaitingCount();
  // Forgets the answers still to come (between tests); their openers are still reaped.
  static void DropAnswers();
};

}  // namespace engine
