#include "engine/core/SystemBrowser.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <utility>
#include <vector>

#include "engine/core/Debug.h"

extern char** environ;

namespace engine {
namespace {

using Moment = std::chrono::steady_clock::time_point;

struct Opener {
  pid_t pid = 0;
  Moment deadline;
  std::string url;
  SystemBrowser::Answer answered;
};

struct State {
  std::vector<Opener> waiting;
  // Openers that outlived their answer: collected once they end, so that none is left
  // behind as a finished child.
  std::vector<pid_t> reaping;
};

State& S() {
  static State s;
  return s;
}

enum class Outcome { Running, Opened, Failed };

// Whether the opener has ended and how, without waiting for it.
Outcome Look(pid_t pid, const std::string& url) {
  int status = 0;
  const pid_t ended = waitpid(pid, &status, WNOHANG);
  if (ended == 0 || (ended < 0 && errno == EINTR)) return Outcome::Running;
  // Collected by someone else (SIGCHLD ignored by a parent): its answer is lost, and no
  // news is taken as a browser found rather than a false alarm.
  if (ended < 0) return Outcome::Opened;
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return Outcome::Opened;
  if (!url.empty()) {
    Debug::LogError("No browser to open " + url + ": xdg-open " +
                    (WIFEXITED(status) ? "ended with status " + std::to_string(WEXITSTATUS(status))
                                       : "was stopped by signal " + std::to_string(WTERMSIG(status))));
  }
  return Outcome::Failed;
}

}  // namespace

bool SystemBrowser::Open(const std::string& url, Answer answered) {
  // xdg-open is run directly (no shell), with the link as one argument.
  const char* argv[] = {"xdg-open", url.c_str(), nullptr};
  pid_t pid = 0;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const int rc = posix_spawnp(&pid, "xdg-open", &actions, nullptr, const_cast<char* const*>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    Debug::LogError("No browser to open " + url);
    return false;
  }
  if (!answered) {
    S().reaping.push_back(pid);
    return true;
  }
  const auto limit =
      std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(kAnswerSeconds));
  S().waiting.push_back(Opener{pid, std::chrono::steady_clock::now() + limit, url, std::move(answered)});
  return true;
}

void SystemBrowser::Poll() {
  State& s = S();
  std::erase_if(s.reaping, [](pid_t pid) { return Look(pid, {}) != Outcome::Running; });
  if (s.waiting.empty()) return;
  const Moment now = std::chrono::steady_clock::now();
  // The answers are given after the list is settled: one may open another link.
  std::vector<std::pair<Answer, bool>> answers;
  for (auto it = s.waiting.begin(); it != s.waiting.end();) {
    const Outcome outcome = Look(it->pid, it->url);
    if (outcome == Outcome::Running && now < it->deadline) {
      ++it;
      continue;
    }
    if (outcome == Outcome::Running) s.reaping.push_back(it->pid);
    answers.emplace_back(std::move(it->answered), outcome != Outcome::Failed);
    it = s.waiting.erase(it);
  }
  for (auto& [answered, opened] : answers) answered(opened);
}

std::size_t SystemBrowser::WaitingCount() { return S().waiting.size(); }

void SystemBrowser::DropAnswers() {
  State& s = S();
  for (const Opener& opener : s.waiting) s.reaping.push_back(opener.pid);
  s.waiting.clear();
}

}  // namespace engine
