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
#include <utility>
#include <variant>
#include <vector>

#include "app/CommandLine.h"
#include "app/RecordReplay.h"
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
#include "app/automation/DailyStateSection.h"
#include "app/automation/EventButtonLocator.h"
#include "app/automation/GameScriptCommands.h"
#include "app/automation/LeaderboardStateSection.h"
#include "app/automation/PlayerStateSection.h"
#include "app/automation/ScriptRunner.h"
#include "app/automation/StatsStateSection.h"
#include "app/automation/UiStateSection.h"
#include "app/scenes/GameScene.h"
#include "board/BoardData.h"
#include "board/DailyBoard.h"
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
#include "engine/lang/LanguageChoice.h"
#include "engine/lang/Translation.h"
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
#include "framework/DailyMode.h"
#include "framework/EventsList.h"
#include "framework/Systems.h"
#include "persistence/PlayerSettingsStore.h"
#include "persistence/SecureStoreSettings.h"
#include "services/ServiceHostsConfig.h"
#include "services/ServicesConfig.h"
#include "services/ServicesManager.h"
#include "sound/SoundPathData.h"

namespace app {
namespace {

// Another game holds the data folder, or could without this one knowing: this one stops
// before touching anything in it.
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

// The language of the texts: --lang (?lang= in the browser) where given, else the
// system's (Load puts the settings card's choice over it). One the game has no catalogue
// for is English, said in one log line.
void ChooseLanguage(const CommandLine& options) {
  const engine::LanguageChoice::Choice choice =
      options.language.empty()
          ? engine::LanguageChoice::FromEnvironment([](const char* name) { return std::getenv(name); })
          : engine::LanguageChoice::FromRequest(options.language);
  if (!choice.unmatched.empty())
    engine::Debug::LogError("language " + choice.unmatched + ": no translation; the game speaks English");
  engine::Translation::Load(choice.code, engine::Translation::PackagedFolder());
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
  const std::uint64_t seed =
      options.seed ? *options.seed
                   : static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  framework::Systems::Record().SetNextSeed(seed);
  // The looks draw from a stream of their own, never the rules' one.
  engine::Random::Seed(~seed);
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
  ChooseLanguage(options);
  // The player's answers and saves live in the data folder; when it cannot be made, the
  // store stays in memory (logged) and the game still runs.
  if (const std::optional<std::filesystem::path> folder = engine::DataFolder::Ensure()) {
    switch (folderLock.Acquire(*folder)) {
      case engine::DataFolderLock::Result::Held:
        break;
      case engine::DataFolderLock::Result::Taken:
        std::fprintf(stderr, "numrise is already running with the data folder %s\n", folder->c_str());
        return kExitAlreadyRunning;
      case engine::DataFolderLock::Result::ReadOnly:
        // Nothing can be written there, by this game or another: the store says so
        // itself, and the game runs without the guard.
        engine::Debug::LogError("data folder lock not taken (" + folderLock.error() + ")");
        break;
      case engine::DataFolderLock::Result::Unavailable:
        // Unguarded, a second game on the folder would overwrite this one's progress.
        std::fprintf(stderr,
                     "numrise: the data folder %s cannot be locked against a second game (%s); remove what is in "
                     "the place of %s there, or choose another folder with --data-dir\n",
                     folder->c_str(), folderLock.error().c_str(), engine::DataFolderLock::kLockFileName);
        return kExitAlreadyRunning;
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
  PlayerStateSection::Add();
  StatsStateSection::Add();
  DailyStateSection::Add();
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
  if (const persistence::IDataService* data = services::ServicesManager::DataNormal()) {
    art::SpriteAtlas::UsePalette(persistence::PlayerSettingsStore::LoadPalette(*data));
    // The language chosen on the settings card goes before the system's; --lang before both.
    const std::string language = persistence::PlayerSettingsStore::LoadLanguage(*data);
    if (options.language.empty() && !language.empty() && language != engine::Translation::Language())
      engine::Translation::Load(language, engine::Translation::PackagedFolder());
  }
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
  // Every scene's hub and saves reach the services through these.
  services::ServicesManager::ConnectHooks();
  if (options.daily) {
    // The day's board is played by the day's settings, which the rules read from the
    // board configuration: one that differs would deal another board than everyone's.
    const board::BoardData* data = GameScene::boardData();
    if (!data || !board::DailyBoard::Fits(*data)) {
      std::fprintf(stderr,
                   "numrise: --daily needs the board configuration's size %d, undoMax %d and "
                   "starSkillBreakRequire %d, the daily board's settings\n",
                   board::DailyBoard::kSize, board::DailyBoard::kUndoDepth, board::DailyBoard::kBreakCost);
      return false;
    }
    framework::DailyMode::Play(framework::DailyMode::Today());
  }
  SceneList::Register(options);
  return StartScene(options) >= 0;
}

// Everything a run holds from its start to its end. A window or a headless run ends
// before RunProgram returns; a browser page calls the frames itself after that, so there
// the session outlives RunProgram and, once the game has quit, keeps only its platform
// (the canvas shows the last frame) for as long as the page stays.
class Session {
 public:
  explicit Session(FrameWatcher watcher) : m_Watcher(std::move(watcher)) {}

  // An exit code when the run ends before its first frame.
  std::optional<int> Start(int argc, char** argv) {
    if (const std::optional<int> done = ReadCommandLine(argc, argv, m_Options)) return *done;
    // A replay needs the rules and the record, nothing of the game's surroundings.
    if (!m_Options.replay.empty()) return RecordReplay::Run(m_Options.replay);
    if (const std::optional<int> stop = SetUp(m_Options, m_FolderLock)) return *stop;
    m_Platform = MakePlatform(m_Options.headless);
    if (!SetUpAutomation(m_Options, *m_Platform, m_Script)) return 2;
    if (!StartPlatform(m_Options, *m_Platform)) return 1;
    m_Audio.emplace(m_Options.headless);
    g_HangUp.store(false);
    std::signal(SIGHUP, OnHangUp);
    if (!Load(m_Options)) return 2;
    return std::nullopt;
  }

  // Runs frames until the game quits: the exit code (the script's failure, or 1 when the
  // closing screenshot cannot be written), or nothing when the page runs them from now on.
  std::optional<int> Run() {
    if (m_Options.autoplay) m_AutoPlayer.emplace(*m_Options.autoplay, !m_Options.headless);
    engine::MainLoop::Hooks hooks;
    hooks.beforeFrame = [this] {
      if (g_HangUp.exchange(false)) engine::Application::Quit();
      m_Script.BeforeFrame();
      if (m_AutoPlayer) m_AutoPlayer->BeforeFrame();
    };
    hooks.afterFrame = [this](bool presented) {
      ++m_Frames;
      if (m_AutoPlayer) m_AutoPlayer->AfterFrame();
      if (m_Watcher) m_Watcher(presented);
      if (m_Options.frames && m_Frames >= *m_Options.frames) engine::Application::Quit();
    };
    hooks.mayIdle = [this] { return m_Script.finished() && !m_Options.frames && !m_AutoPlayer; };
    hooks.ended = [this] { m_Code = Finish(); };
    engine::MainLoop::Run(*m_Platform, hooks);
    return m_Code;
  }

 private:
  int Finish() {
    int code = m_Script.failure().value_or(0);
    if (m_AutoPlayer) std::printf("%s\n", m_AutoPlayer->ResultLine().c_str());
    if (!m_Options.screenshot.empty()) {
      if (auto bad = WriteScreenshot(*m_Platform, m_Options.screenshot)) {
        std::fprintf(stderr, "numrise: %s\n", bad->c_str());
        if (code == 0) code = 1;
      }
    }
    std::signal(SIGHUP, SIG_DFL);
    engine::FrameLoop::ResetAll();
    SoundAssets::Unload();
    m_Audio.reset();
    return code;
  }

  FrameWatcher m_Watcher;
  CommandLine m_Options;
  engine::DataFolderLock m_FolderLock;
  std::unique_ptr<engine::Platform> m_Platform;
  ScriptRunner m_Script;
  std::optional<OpenAudioDevice> m_Audio;
  std::optional<AutoPlayer> m_AutoPlayer;
  long long m_Frames = 0;
  std::optional<int> m_Code;
};

}  // namespace

int RunProgram(int argc, char** argv, const FrameWatcher& watcher) {
  auto session = std::make_unique<Session>(watcher);
  if (const std::optional<int> stop = session->Start(argc, argv)) return *stop;
  if (const std::optional<int> code = session->Run()) return *code;
  // A browser page: its frames go on after this returns, and the session lives on with them.
  [[maybe_unused]] const Session* page = session.release();
  return 0;
}

}  // namespace app
