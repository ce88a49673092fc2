#pragma once
#include <functional>
#include <string>

namespace engine {

// Facts about the running application and the few actions it can take on the system.
class Application {
 public:
  enum class Platform { Desktop, Android };

  static Platform platform();
  static bool isAndroid() { return platform() == Platform::Android; }
  static void SetPlatform(Platform p);
  // Whether the game runs in the development editor (desktop default: no).
  static bool isEditor();
  static void SetEditor(bool editor);
  static std::string version();
  static std::string identifier();

  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);

  // Opens a web link in the system's browser without a shell; false (and one log line)
  // when the link is not http(s) or no opener could be started. `answered`, when given,
  // is called once with whether a browser took the link: at once when that is known at
  // once (also when links are not opened: then it is true), else from a later frame.
  static bool OpenURL(const std::string& url, std::function<void(bool opened)> answered = {});
  // The last link OpenURL was asked for (tests and the headless build open nothing).
  static const std::string& lastOpenedURL();
  static void SetOpenLinks(bool open);

  // Whether the system asks applications to keep motion down (the browser page's
  // prefers-reduced-motion); the settings card starts from it until the player chooses.
  static bool prefersReducedMotion();
  static void SetPrefersReducedMotion(bool reduced);

  static void Quit();
  static bool isQuitting();
  static void ResetQuit();
};

}  // namespace engine
