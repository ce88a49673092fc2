/*
 * Holds the application's settings as process-wide values behind static accessors, and opens web
 * links. Quitting is only a flag: it stops nothing by itself and stays set until it is reset.
 */
#include "engine/core/Application.h"

#include <cstring>

#include "engine/core/Debug.h"
#include "engine/core/SystemBrowser.h"

namespace engine {
namespace {
Application::Platform g_platform = Application::Platform::Desktop;
bool g_editor = false;
int g_targetFps = 60;
bool g_quit = false;
bool g_openLinks = true;
bool g_reducedMotion = false;
// Built on first use, so it is ready even if called while other files' globals are being
// initialised.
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
bool Application::prefersReducedMotion() { return g_reducedMotion; }
void Application::SetPrefersReducedMotion(bool reduced) { g_reducedMotion = reduced; }

bool Application::OpenURL(const std::string& url, std::function<void(bool opened)> answered) {
  // Recorded before any check, so a refused link is remembered too.
  LastUrl() = url;
  // Reports the outcome to the callback, if there is one, and returns the same value, so the two
  // cannot disagree.
  const auto answer = [&answered](bool opened) {
    if (answered) answered(opened);
    return opened;
  };
  // rfind with position 0 tests only the start of the string, so it acts as a prefix check.
  if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
    Debug::LogError("Not opening a link that is not http(s): " + url);
    return answer(false);
  }
  if (!g_openLinks) return answer(true);
  // On success the callback has been handed on and is not called here; on failure it is answered
  // below with false.
  if (SystemBrowser::Open(url, answered)) return true;
  return answer(false);
}

void Application::Quit() { g_quit = true; }
bool Application::isQuitting() { return g_quit; }
void Application::ResetQuit() { g_quit = false; }

}  // namespace engine
