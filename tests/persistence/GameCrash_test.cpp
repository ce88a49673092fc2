#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "board/Game.h"
#include "board/Grid.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/io/Json.h"
#include "engine/io/PreferenceStore.h"
#include "persistence/DataController.h"
#include "persistence/GameJson.h"
#include "persistence/GeneralJsonModule.h"
#include "persistence/GridJson.h"
#include "persistence/SecurePrefsModule.h"
#include "persistence/SecureStoreSettings.h"
#include "persistence/SecurityPrefs.h"
#include "support/TempFolder.h"

namespace {

using IntGrid = board::Grid<std::int32_t>;
using persistence::SecurityPrefs;

constexpr std::int32_t kBoardSize = 5;

// The real program, headless, with the built-in player merging and a script that pauses
// and resumes the app every few frames: the board and the progress are saved as every move
// settles and on every pause. Its output goes to outputFile.
pid_t StartGame(const std::filesystem::path& dataDir, const std::filesystem::path& script, int seed,
                const std::filesystem::path& outputFile) {
  const pid_t child = fork();
  if (child == 0) {
    const int out = open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int null = open("/dev/null", O_WRONLY);
    if (out >= 0) dup2(out, STDOUT_FILENO);
    if (null >= 0) dup2(null, STDERR_FILENO);
    const std::string data = dataDir.string();
    const std::string scriptFile = script.string();
    const std::string seedText = std::to_string(seed);
    execl(NUMRISE_BINARY, "numrise", "--headless", "--seed", seedText.c_str(), "--autoplay", "1000000", "--data-dir",
          data.c_str(), "--script", scriptFile.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  return child;
}

// How long the program takes on this build from its start to its first saved move (a
// sanitizer build starts many times slower): a calm run that makes one merge and quits.
std::chrono::milliseconds StartUpTime(const std::filesystem::path& dataDir, const std::filesystem::path& outputFile) {
  const auto begin = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    const int out = open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out >= 0) {
      dup2(out, STDOUT_FILENO);
      dup2(out, STDERR_FILENO);
    }
    const std::string data = dataDir.string();
    execl(NUMRISE_BINARY, "numrise", "--headless", "--seed", "0", "--autoplay", "1", "--data-dir", data.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  waitpid(child, nullptr, 0);
  const auto took = std::chrono::steady_clock::now() - begin;
  std::filesystem::remove_all(dataDir);
  return std::chrono::duration_cast<std::chrono::milliseconds>(took);
}

struct StoredState {
  std::optional<board::Game> progress;
  std::optional<IntGrid> board;
};

// What the next start finds in the store; a failure says what was wrong.
StoredState ReadStore(const std::filesystem::path& file, int kill) {
  engine::Debug::ClearHistory();
  engine::PreferenceStore store(file);
  EXPECT_TRUE(engine::Debug::History().empty()) << "kill " << kill << ": " << engine::Debug::History()[0];
  SecurityPrefs::UseStore(&store);
  persistence::GeneralJsonModule json;
  const persistence::SecurePrefsModule secure(json);
  StoredState state;
  for (const char* key : {"SaveGame", "SaveData"}) {
    // An entry that is there must pass its check: a torn write would not.
    if (store.HasKey(SecurityPrefs::StoredName(key))) {
      EXPECT_FALSE(SecurityPrefs::GetSecurityValue(key).empty()) << "kill " << kill << ": " << key;
    }
  }
  state.progress = secure.GetObject<board::Game>("SaveData");
  state.board = secure.GetObject<IntGrid>("SaveGame");
  if (store.HasKey(SecurityPrefs::StoredName("SaveGame")) && !state.board) {
    EXPECT_EQ(SecurityPrefs::GetSecurityValue("SaveGame"), "null") << "kill " << kill;
  }
  SecurityPrefs::UseStore(nullptr);
  return state;
}

std::string LastLine(const std::filesystem::path& file) {
  std::ifstream stream(file);
  std::string line;
  std::string last;
  while (std::getline(stream, line)) {
    if (!line.empty()) last = line;
  }
  return last;
}

// The game killed with SIGKILL at random moments while it plays and saves, a hundred
// times on one data folder: each next start finds a store it can open, with a progress
// record and a saved board that are whole and that the game accepts, and a play count
// that never goes back.
TEST(GameCrash, KilledWhilePlayingAndSavingTheNextStartReadsAConsistentStore) {
  testsupport::TempFolder folder("numrise-game-crash");
  const auto dataDir = folder / "data";
  const auto storeFile = dataDir / "prefs.sqlite";
  const auto script = folder / "pauses.txt";
  {
    std::ofstream out(script);
    for (int i = 0; i < 3000; ++i) out << "wait 4\npause\nresume\n";
  }
  SecurityPrefs::Configure(persistence::SecureStoreSettings::Defaults());
  std::mt19937 random(4242u);
  // Delays from half the start-up time to well past it: some kills land in the start-up,
  // most in play.
  const auto startUp = StartUpTime(dataDir, folder / "out.txt");
  const int startMillis = static_cast<int>(startUp.count());
  std::uniform_int_distribution<int> delayMillis(startMillis / 2, startMillis + 360);
  std::int32_t lastCount = 0;
  int killsWithBoard = 0;
  for (int kill = 0; kill < 100; ++kill) {
    const pid_t child = StartGame(dataDir, script, kill, folder / "out.txt");
    ASSERT_GT(child, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMillis(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the game stopped by itself, status " << status;

    const StoredState state = ReadStore(storeFile, kill);
    if (state.progress) {
      EXPECT_GE(state.progress->countAppPlay, lastCount) << "kill " << kill;
      EXPECT_LE(state.progress->countAppPlay, kill + 1) << "kill " << kill;
      EXPECT_EQ(state.progress->lastVersion, engine::Application::version()) << "kill " << kill;
      EXPECT_GE(state.progress->score, 0) << "kill " << kill;
      lastCount = state.progress->countAppPlay;
    }
    if (state.board) {
      EXPECT_TRUE(persistence::DataController::FitsBoard(*state.board, kBoardSize)) << "kill " << kill;
      ++killsWithBoard;
    }
    if (HasFailure()) break;
  }
  RecordProperty("starts that saved", lastCount);
  RecordProperty("kills after a saved board", killsWithBoard);
  // The kills landed in play, not only in start-ups.
  EXPECT_GT(lastCount, 20);
  EXPECT_GT(killsWithBoard, 5);
  for (const auto& entry : std::filesystem::directory_iterator(dataDir)) {
    EXPECT_EQ(entry.path().filename().string().find(".broken-"), std::string::npos) << entry.path();
  }

  // A calm start on the same folder shows what the store holds.
  const StoredState last = ReadStore(storeFile, 100);
  {
    std::ofstream out(script);
    out << "wait-idle\ndump-state\nquit\n";
  }
  const std::string command = std::string(NUMRISE_BINARY) + " --headless --seed 1 --data-dir '" + dataDir.string() +
                              "' --script '" + script.string() + "' > '" + (folder / "dump.txt").string() +
                              "' 2>/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const auto dump = engine::JsonParse(LastLine(folder / "dump.txt"));
  ASSERT_TRUE(dump) << LastLine(folder / "dump.txt");
  ASSERT_TRUE(last.progress);
  EXPECT_EQ((*dump)["game"]["countAppPlay"], last.progress->countAppPlay + 1);
  EXPECT_EQ((*dump)["game"]["star"], last.progress->star);
  if (last.board) {
    persistence::GeneralJsonModule json;
    EXPECT_EQ(engine::JsonToText((*dump)["board"]), json.ToJson(*last.board));
  }
}

// The JSON lines (dump-state answers) a run has written so far.
std::vector<engine::Json> StateLines(const std::filesystem::path& file) {
  std::vector<engine::Json> lines;
  std::ifstream stream(file);
  std::string line;
  while (std::getline(stream, line)) {
    if (line.empty() || line.front() != '{') continue;
    if (auto parsed = engine::JsonParse(line)) lines.push_back(*parsed);
  }
  return lines;
}

// The program headless on a data folder with a script; its output goes to outputFile.
pid_t StartScript(const std::filesystem::path& dataDir, const std::string& script, int seed,
                  const std::filesystem::path& outputFile) {
  const std::filesystem::path scriptFile = outputFile.string() + ".script";
  std::ofstream(scriptFile) << script;
  const pid_t child = fork();
  if (child == 0) {
    const int out = open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int null = open("/dev/null", O_WRONLY);
    if (out >= 0) dup2(out, STDOUT_FILENO);
    if (null >= 0) dup2(null, STDERR_FILENO);
    const std::string data = dataDir.string();
    const std::string scriptPath = scriptFile.string();
    const std::string seedText = std::to_string(seed);
    execl(NUMRISE_BINARY, "numrise", "--headless", "--seed", seedText.c_str(), "--data-dir", data.c_str(), "--script",
          scriptPath.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  return child;
}

// The dump-state lines of a script that quits by itself.
std::vector<engine::Json> RunScript(const std::filesystem::path& dataDir, const std::string& script, int seed,
                                    const std::filesystem::path& outputFile) {
  const pid_t child = StartScript(dataDir, script, seed, outputFile);
  int status = 0;
  EXPECT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  return StateLines(outputFile);
}

// A cell of the dumped board (rows bottom first) with an equal neighbour.
std::optional<std::pair<int, int>> MergeableCell(const engine::Json& board) {
  const int rows = static_cast<int>(board.size());
  for (int row = 0; row < rows; ++row) {
    const int cols = static_cast<int>(board[row].size());
    for (int col = 0; col < cols; ++col) {
      const bool right = col + 1 < cols && board[row][col] == board[row][col + 1];
      const bool up = row + 1 < rows && board[row][col] == board[row + 1][col];
      if (right || up) return std::make_pair(row, col);
    }
  }
  return std::nullopt;
}

// The system kills the game without notice (as a phone does to an app in the background)
// right after a move has settled, with no pause, hide or quit before: the next start is
// on the board that move left, with the score it earned.
TEST(GameCrash, AKillRightAfterASettledMoveRestartsOnThatMovesBoard) {
  testsupport::TempFolder folder("numrise-game-kill-after-move");
  constexpr int kSeed = 11;
  // The board this seed deals, found on a folder of its own.
  const std::vector<engine::Json> dealt =
      RunScript(folder / "probe", "wait-idle\nkey Escape\nwait-idle\ndump-state\nquit\n", kSeed, folder / "probe.txt");
  ASSERT_EQ(dealt.size(), 1u);
  const auto cell = MergeableCell(dealt[0]["board"]);
  ASSERT_TRUE(cell) << dealt[0]["board"];

  // The first start opens the lesson, which Escape skips; the run then waits with the
  // moved board on screen until it is killed.
  const auto dataDir = folder / "data";
  const std::string play = "wait-idle\nkey Escape\nwait-idle\ndump-state\ntap-cell " + std::to_string(cell->first) +
                           " " + std::to_string(cell->second) + "\nwait-idle\ndump-state\nwait 1000000\n";
  const pid_t child = StartScript(dataDir, play, kSeed, folder / "play.txt");
  ASSERT_GT(child, 0);
  std::vector<engine::Json> lines;
  for (int poll = 0; poll < 6000 && lines.size() < 2; ++poll) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    lines = StateLines(folder / "play.txt");
  }
  ::kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the game stopped by itself, status " << status;
  ASSERT_EQ(lines.size(), 2u) << "the move never settled";
  const engine::Json& before = lines[0];
  const engine::Json& moved = lines[1];
  ASSERT_EQ(before["board"], dealt[0]["board"]);
  ASSERT_NE(moved["board"], before["board"]);
  ASSERT_GT(moved["game"]["score"], 0);

  // Another seed would deal another board: only the store can give this one back.
  const std::vector<engine::Json> restarted =
      RunScript(dataDir, "wait-idle\ndump-state\nquit\n", kSeed + 1, folder / "restart.txt");
  ASSERT_EQ(restarted.size(), 1u);
  EXPECT_EQ(restarted[0]["board"], moved["board"]);
  for (const char* field : {"score", "bestScore", "bestNumber", "star", "targetNumber"})
    EXPECT_EQ(restarted[0]["game"][field], moved["game"][field]) << field;
}

}  // namespace
