#include "app/Program.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/CommandLine.h"
#include "app/SceneList.h"
#include "app/SoundAssets.h"
#include "app/art/SpriteAtlas.h"
#include "app/art/WindowIcon.h"
#include "app/automation/AccessStateSection.h"
#include "app/automation/AudioAdsStateSections.h"
#include "app/automation/AutoPlayer.h"
#include "app/automation/BasicScriptCommands.h"
#include "app/automation/ButtonPresser.h"
#include "app/automation/ClipboardStateSection.h"
#include "app/automation/EventButtonLocator.h"
#include "app/automation/GameScriptCommands.h"
#include "app/automation/LeaderboardStateSection.h"
#include "app/automation/ScriptRunner.h"
#include "app/automation/UiStateSection.h"
#include "app/scenes/GameScene.h"
#include "board/BoardData.h"
#include "engine/ads/AdSettings.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/io/AssetFolder.h"
#include "engine/io/DataFolder.h"
#include "engine/io/DataFolderLock.h"
#include "engine/io/PreferenceStore.h"
#include "engine/loop/FrameLoop.h"
#include "engine/loop/MainLoop.h"
#include "engine/render/Graphics.h"
#include "engine/render/ImageEncoder.h"
#ifdef __EMSCRIPTEN__
#include "engine/web/WebPlatform.h"
#else
#include "engine/headless/HeadlessPlatform.h"
#include "engine/sdl/SdlPlatform.h"
#endif
#include "framework/EventsList.h"
#include "persistence/PlayerSettingsStore.h"
#include "persistence/SecureStoreSettings.h"
#include "services/ServicesManager.h"
#include "services/ServiceHostsConfig.h"
#include "services/ServicesConfig.h"
#include "sound/SoundPathData.h"

namespace app {
namespace {

// Another game holds the data folder: this one stops before touching anything in it.
constexpr int kExitAlreadyRunning = 4;

// A closed terminal or a logout sends SIGHUP; it is a quit like SIGTERM, so the board in
// play is saved. The backends turn SIGTERM and SIGINT into a quit themselves.
std::atomic<bool> g_HangUp{false};

extern "C" void OnHangUp(int) { g_HangUp.store(true); }

std::optional<std::string> WriteScreenshot(engine::Platform& platform, const std::string& file) {
  engine::Graphics* graphics = platform.graphics();
  if (!graphics) return "no picture can be drawn (see the log above)";
  std::string error;
  if (!engine::ImageEncoder::SavePng(engine::FrameLoop::Capture(*graphics), file, error))
    return "cannot write " + file + ": " + error;
  return std::nullopt;
}

// The configuration files a designer edits: a missing or broken one stops the start with
// the message naming the file and the field, before anything is shown.
std::optional<std::string> CheckConfiguration() {
  std::string error;
  if (!framework::EventsList::Load(framework::EventsList::PackagedPath(), error)) return error;
  if (!sound::SoundPathData::Load(sound::SoundPathData::PackagedPath(), error)) return error;
  if (!services::ServicesConfig::Load(services::ServicesConfig::PackagedPath(), error)) return error;
  // These three have built-in values for the parts of the game that read them on their
  // own, but a broken file at the start is a designer's mistake to see at once.
  if (!services::ServiceHostsConfig::Load(services::ServiceHostsConfig::PackagedPath(), error)) return error;
  if (!engine::AdSettings::Load(engine::AdSettings::PackagedPath(), error)) return error;
  const auto store = persistence::SecureStoreSettings::Load(persistence::SecureStoreSettings::PackagedPath());
  if (const auto* bad = std::get_if<std::string>(&store)) return *bad;
  return std::nullopt;
}

int StartScene(const CommandLine& options) {
  int index = 0;
  if (!options.scene.empty()) {
    index = engine::SceneManager::GetBuildIndex(options.scene);
    if (index < 0) {
      std::fprintf(stderr, "numrise: no scene is named \"%s\"\n", options.scene.c_str());
      return -1;
    }
  }
  return engine::SceneManager::LoadSceneNow(index) ? index : -1;
}

// The browser has one backend, the page's canvas; the desktop a window or none.
std::unique_ptr<engine::Platform> MakePlatform([[maybe_unused]] bool headless) {
#ifdef __EMSCRIPTEN__
  return std::make_unique<engine::WebPlatform>();
#else
  if (headless) return std::make_unique<engine::HeadlessPlatform>();
  return std::make_unique<engine::SdlPlatform>();
#endif
}

// A font installed with the game (in its data folder) is the one it draws with; without
// one, the backends find the system's DejaVu Sans Bold. They look at NUMRISE_FONT first,
// and a font the player set there is kept.
void UsePackagedFont() {
  const std::filesystem::path font = engine::AssetFolder::Data() / "fonts" / "DejaVuSans-Bold.ttf";
  std::error_code error;
  if (std::getenv("NUMRISE_FONT") == nullptr && std::filesystem::is_regular_file(font, error)) {
    ::setenv("NUMRISE_FONT", font.c_str(), 0);
  }
}

// The audio device, open from just after the platform starts to the end of the run: every
// way out after that closes it here, once.
class OpenAudioDevice {
 public:
  explicit OpenAudioDevice(bool headless) { engine::AudioDevice::Open(headless); }
  ~OpenAudioDevice() { engine::AudioDevice::Close(); }
  OpenAudioDevice(const OpenAudioDevice&) = delete;
  OpenAudioDevice& operator=(const OpenAudioDevice&) = delete;
};

// The command line: an exit code when the run ends here (help, version, a mistake).
std::optional<int> ReadCommandLine(int argc, char** argv, CommandLine& options) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (auto bad = CommandLine::Parse(args, options)) {
    std::fprintf(stderr, "numrise: %s\n%s", bad->c_str(), CommandLine::Usage().c_str());
    return 2;
  }
  if (options.help) {
    std::printf("%s", CommandLine::Usage().c_str());
    return 0;
  }
  if (options.version) {
    std::printf("numrise %s\n", NUMRISE_VERSION);
    return 0;
  }
  return std::nullopt;
}

// The engine's settings, the asset and data folders and the lock on the data folder: an
// exit code when the run cannot go on.
std::optional<int> SetUp(const CommandLine& options, engine::DataFolderLock& folderLock) {
  engine::Random::Seed(options.seed
                           ? *options.seed
                           : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  engine::Application::SetPlatform(options.platform == "android" ? engine::Application::Platform::Android
                                                                 : engine::Application::Platform::Desktop);
  engine::Application::SetEditor(options.editor);
  if (!options.dataDir.empty()) engine::DataFolder::SetOverride(options.dataDir);
  if (!options.assets.empty()) {
    std::error_code error;
    if (!std::filesystem::is_directory(options.assets, error)) {
      std::fprintf(stderr, "numrise: --assets %s: not a folder\n", options.assets.c_str());
      return 2;
    }
    engine::AssetFolder::SetOverride(options.assets);
  }
  UsePackagedFont();
  // The player's answers and saves live in the data folder; when it cannot be made, the
  // store stays in memory (logged) and the game still runs.
  if (const std::optional<std::filesystem::path> folder = engine::DataFolder::Ensure()) {
    switch (folderLock.Acquire(*folder)) {
      case engine::DataFolderLock::Result::Held:
        break;
      case engine::DataFolderLock::Result::Taken:
        std::fprintf(stderr, "numrise is already running with the data folder %s\n", folder->c_str());
        return kExitAlreadyRunning;
      case engine::DataFolderLock::Result::Unavailable:
        // A folder where no lock file can be made is one where no save can be written
        // either: the store says so itself, and the game runs without the guard.
        engine::Debug::LogError("data folder lock not taken (" + folderLock.error() + ")");
        break;
    }
    engine::PreferenceStore::OpenDefault(engine::DataFolder::PreferenceFile());
  }
  // A run without a window is a test or a tool: a link it follows opens nothing.
  engine::Application::SetOpenLinks(!options.headless);
  return std::nullopt;
}

// The commands and state sections of the scripts, and the script the command line names:
// false (said) when that script cannot be read.
bool SetUpAutomation(const CommandLine& options, engine::Platform& platform, ScriptRunner& script) {
  ButtonPresser::SetFinder(EventButtonLocator::Locate);
  BasicScriptCommands::Define([&platform](const std::string& file) { return WriteScreenshot(platform, file); });
  GameScriptCommands::Define();
  AudioAdsStateSections::Add();
  UiStateSection::Add();
  AccessStateSection::Add();
  LeaderboardStateSection::Add();
  ClipboardStateSection::Add();
  if (!options.script.empty()) {
    if (auto bad = script.LoadFile(options.script)) {
      std::fprintf(stderr, "numrise: %s\n", bad->c_str());
      return false;
    }
  }
  return true;
}

// The window, or the drawing-less stand-in: false (said) when it cannot start.
bool StartPlatform(const CommandLine& options, engine::Platform& platform) {
  engine::Platform::Options window;
  window.width = options.width;
  window.height = options.height;
  window.renderer = options.renderer;
  if (!options.headless) window.icon = art::WindowIcon::Build();
  if (!platform.Init(window)) {
    std::fprintf(stderr, "numrise: %s\n", platform.error().c_str());
    if (!options.headless) std::fprintf(stderr, "numrise: to run without a window, use --headless\n");
    return false;
  }
  return true;
}

// The sprites, the board and the configuration files, then the first scene: false (said)
// when any of them cannot be had.
bool Load(const CommandLine& options) {
  // The sprites are drawn and uploaded before any scene asks for them, in the palette the
  // player chose, so that a colour-blind player's start draws the board once.
  if (const persistence::IDataService* data = services::ServicesManager::DataNormal())
    art::SpriteAtlas::UsePalette(persistence::PlayerSettingsStore::LoadPalette(*data));
  art::SpriteAtlas::Build();
  std::string boardError;
  if (!GameScene::Prepare(board::BoardData::PackagedPath(), art::SpriteAtlas::Get, boardError)) {
    std::fprintf(stderr, "numrise: %s\n", boardError.c_str());
    return false;
  }
  if (auto bad = CheckConfiguration()) {
    std::fprintf(stderr, "numrise: %s\n", bad->c_str());
    return false;
  }
  SceneList::Register(options);
  return StartScene(options) >= 0;
}

// Runs frames until the game quits; returns the exit code: the script's failure, or 1 when
// the closing screenshot cannot be written.
int Loop(const CommandLine& options, engine::Platform& platform, ScriptRunner& script, const FrameWatcher& watcher) {
  std::optional<AutoPlayer> autoPlayer;
  if (options.autoplay) autoPlayer.emplace(*options.autoplay, !options.headless);
  long long frames = 0;
  engine::MainLoop::Hooks hooks;
  hooks.beforeFrame = [&] {
    if (g_HangUp.exchange(false)) engine::Application::Quit();
    script.BeforeFrame();
    if (autoPlayer) autoPlayer->BeforeFrame();
  };
  hooks.afterFrame = [&](bool presented) {
    ++frames;
    if (autoPlayer) autoPlayer->AfterFrame();
    if (watcher) watcher(presented);
    if (options.frames && frames >= *options.frames) engine::Application::Quit();
  };
  hooks.mayIdle = [&] { return script.finished() && !options.frames && !autoPlayer; };
  engine::MainLoop::Run(platform, hooks);

  int code = script.failure().value_or(0);
  if (autoPlayer) std::printf("%s\n", autoPlayer->ResultLine().c_str());
  if (!options.screenshot.empty()) {
    if (auto bad = WriteScreenshot(platform, options.screenshot)) {
      std::fprintf(stderr, "numrise: %s\n", bad->c_str());
      if (code == 0) code = 1;
    }
  }
  return code;
}

}  // namespace

int RunProgram(int argc, char** argv, const FrameWatcher& watcher) {
  CommandLine options;
  if (const std::optional<int> done = ReadCommandLine(argc, argv, options)) return *done;
  engine::DataFolderLock folderLock;
  if (const std::optional<int> stop = SetUp(options, folderLock)) return *stop;

  std::unique_ptr<engine::Platform> platform = MakePlatform(options.headless);
  ScriptRunner script;
  if (!SetUpAutomation(options, *platform, script)) return 2;
  if (!StartPlatform(options, *platform)) return 1;

  const OpenAudioDevice audio(options.headless);
  g_HangUp.store(false);
  std::signal(SIGHUP, OnHangUp);
  if (!Load(options)) return 2;

  const int code = Loop(options, *platform, script, watcher);
  std::signal(SIGHUP, SIG_DFL);
  engine::FrameLoop::ResetAll();
  SoundAssets::Unload();
  return code;
}

}  // namespace app
