#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

// The program's options. This is a contract that tests and tools rely on: options are
// added, never changed.
struct CommandLine {
  bool headless = false;
  std::optional<long long> frames;
  int width = 540;
  int height = 960;
  std::optional<std::uint64_t> seed;
  std::string script;
  std::string screenshot;
  std::string dataDir;
  std::string assets;
  std::string scene;
  std::string art = "new";
  std::string language;  // empty: the environment's
  std::string renderer = "auto";
  std::optional<int> autoplay;
  // A game record to play by the rules alone ("-": standard input); nothing else runs.
  std::string replay;
  std::string platform = "desktop";
  bool editor = false;
  // Play the daily board of today's local date (its board, record and progress kept
  // beside the classic game's).
  bool daily = false;
  bool help = false;
  bool version = false;

  // Nothing on success, else the message to print with the usage.
  static std::optional<std::string> Parse(const std::vector<std::string>& args, CommandLine& out);
  static std::string Usage();
};

}  // namespace app
