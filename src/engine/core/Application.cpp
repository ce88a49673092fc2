#include "engine/core/Application.h"

#ifdef __EMSCRIPTEN__
#include "engine/web/WebLink.h"
#else
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

extern char** environ;
#endif

#include <cstring>

#include "engine/core/Debug.h"

namespace engine {
namespace {
Application::Platform g_platform = Application::Platform::Desktop;
bool g_editor = false;
int g_targetFps = 60;
bool g_quit = false;
bool g_openLinks = true;
std::string& LastUrl() {
  static std::string url;
  return url;
}
}  // namespace

Application::Platform Application::platform() { return g_platform; }
void Application::SetPlatform(Platform p) { g_platform = p; }
bool Application::isEditor() { return g_editor; }
void Application::SetEditor(bool editor) { g_editor = editor; }
std::string Application::version() { return NUMRISE_VERSION; }
std::string Application::identifier() { return "io.numrise.game"; }
int Application::targetFrameRate() { return g_targetFps; }
void Application::SetTargetFrameRate(int fps) { g_targetFps = fps; }
const std::string& Application::lastOpenedURL() { return LastUrl(); }
void Application::SetOpenLinks(bool open) { g_openLinks = open; }

bool Application::OpenURL(const std::string& url) {
  LastUrl() = url;
  if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
    Debug::LogError("Not opening a link that is not http(s): " + url);
    return false;
  }
  if (!g_openLinks) return true;
#ifdef __EMSCRIPTEN__
  return WebLink::Open(url);
#else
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
  // xdg-open hands the link on and ends; a thread of its own reaps it, so that no
  // finished child is left behind and the frame never waits for it.
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
  return true;
#endif
}

void Application::Quit() { g_quit = true; }
bool Application::isQuitting() { return g_quit; }
void Application::ResetQuit() { g_quit = false; }

}  // namespace engine
