#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/io/PreferenceStore.h"
#include "persistence/GeneralJsonModule.h"
#include "persistence/SecurePrefsModule.h"
#include "persistence/SecureStoreSettings.h"
#include "persistence/SecurityPrefs.h"
#include "support/TempFolder.h"

namespace {

using Grid = std::vector<std::vector<int>>;

pid_t StartCrasher(const std::filesystem::path& store) {
  const pid_t child = fork();
  if (child == 0) {
    const std::string file = store.string();
    execl(NUMRISE_PREFS_CRASHER, "prefs_crasher", file.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  return child;
}

// How long the helper takes from its start to its first writes on this build (a
// sanitizer build starts many times slower): the time until the store file appears.
std::chrono::microseconds StartUpTime(const std::filesystem::path& store) {
  std::filesystem::remove(store);
  const auto begin = std::chrono::steady_clock::now();
  const pid_t child = StartCrasher(store);
  while (!std::filesystem::exists(store) && std::chrono::steady_clock::now() - begin < std::chrono::seconds(30))
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  const auto took = std::chrono::steady_clock::now() - begin;
  ::kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  std::filesystem::remove(store);
  return std::chrono::duration_cast<std::chrono::microseconds>(took);
}

// The generation every entry of the store agrees on; a failure names the one that does not.
int CheckConsistent(const std::filesystem::path& file, int kill) {
  engine::Debug::ClearHistory();
  engine::PreferenceStore store(file);
  EXPECT_TRUE(engine::Debug::History().empty()) << "kill " << kill << ": " << engine::Debug::History()[0];
  persistence::SecurityPrefs::UseStore(&store);
  persistence::GeneralJsonModule json;
  const persistence::SecurePrefsModule secure(json);
  const int generation = store.GetInt("generation", 0);
  const auto grid = secure.GetObject<Grid>("SaveGame");
  if (generation == 0) {
    EXPECT_FALSE(store.HasKey("key0")) << "kill " << kill;
    EXPECT_FALSE(grid) << "kill " << kill;
  } else {
    for (int i = 0; i < 24; ++i) EXPECT_EQ(store.GetInt("key" + std::to_string(i), -1), generation) << "kill " << kill;
    EXPECT_EQ(store.GetString("text"), "generation " + std::to_string(generation) + std::string(200, '.'))
        << "kill " << kill;
    EXPECT_EQ(store.GetFloat("float"), static_cast<float>(generation) + 0.25f) << "kill " << kill;
    EXPECT_EQ(grid, Grid(5, std::vector<int>(5, generation))) << "kill " << kill;
  }
  persistence::SecurityPrefs::UseStore(nullptr);
  return generation;
}

// A helper program writes and flushes generations in a loop; killed with SIGKILL at a
// random moment, it must leave the last flushed generation whole on disk, or the one
// before it, never a mix and never a broken file.
TEST(StoreCrash, AKillAtAnyMomentLeavesOneWholeGeneration) {
  testsupport::TempFolder folder;
  const auto file = folder / "prefs.sqlite";
  persistence::SecurityPrefs::Configure(persistence::SecureStoreSettings::Defaults());
  std::mt19937 random(20240611u);
  std::uniform_int_distribution<int> delayMicros(1000, 30000);
  const auto startUp = StartUpTime(file);
  int previous = 0;
  for (int kill = 0; kill < 100; ++kill) {
    const pid_t child = StartCrasher(file);
    ASSERT_GT(child, 0);
    std::this_thread::sleep_for(startUp + std::chrono::microseconds(delayMicros(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the helper stopped by itself, status " << status;
    const int generation = CheckConsistent(file, kill);
    // A finished flush is never lost.
    EXPECT_GE(generation, previous) << "kill " << kill;
    previous = generation;
    if (HasFailure()) break;
  }
  // The helper got far enough to be killed inside its writes, not only while starting.
  // How far depends on the machine's load (a sanitized build under a parallel suite gets
  // about a fifth of the way of a quiet one), so only a few flushes are asked for.
  EXPECT_GE(previous, 5);
  RecordProperty("generations", previous);
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
    EXPECT_EQ(entry.path().filename().string().find(".broken-"), std::string::npos) << entry.path();
  }
}

}  // namespace
