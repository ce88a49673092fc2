// The whole game, measured from outside while it runs: the real program (the same
// command line, scenes, window or headless platform and main loop as numrise) with a
// watcher on every frame, in a program whose operator new counts heap allocations.
//
//   game_bench [--report FILE] [--save-samples K] -- NUMRISE OPTIONS...
//
// It plays whatever the options say (--autoplay N for moves, --frames N at rest) and then
// writes one JSON object to FILE (or standard output): start-up, memory, frames at rest
// and during moves, whole moves and saves. NUMRISE_BENCH_T0_NS, the wall-clock time in
// nanoseconds at which the caller started the program, makes the start-up figures count
// from there (else from main). It measures; it never judges a number.
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "app/Program.h"
#include "game/GameProbe.h"
#include "game/ProcessClock.h"

namespace {

std::int64_t StartNs() {
  const std::int64_t mainNs = bench::ProcessClock::RealtimeNs();
  const char* given = std::getenv("NUMRISE_BENCH_T0_NS");
  if (!given) return mainNs;
  std::int64_t ns = 0;
  const std::string text(given);
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ns);
  return error == std::errc() && end == text.data() + text.size() && ns > 0 && ns <= mainNs ? ns : mainNs;
}

int Usage(const char* why) {
  std::fprintf(stderr, "game_bench: %s\nusage: game_bench [--report FILE] [--save-samples K] -- NUMRISE OPTIONS...\n",
               why);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const std::int64_t startNs = StartNs();
  std::string reportFile;
  int saveSamples = 0;
  int i = 1;
  for (; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--") break;
    if (i + 1 >= argc) return Usage(("a value is missing after " + arg).c_str());
    const std::string value = argv[++i];
    if (arg == "--report") {
      reportFile = value;
    } else if (arg == "--save-samples") {
      auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), saveSamples);
      if (error != std::errc() || end != value.data() + value.size() || saveSamples < 0)
        return Usage("--save-samples needs a whole number of 0 or more");
    } else {
      return Usage(("unknown option: " + arg).c_str());
    }
  }
  if (i >= argc) return Usage("the game's options come after --");

  std::vector<char*> gameArgs{argv[0]};
  for (++i; i < argc; ++i) gameArgs.push_back(argv[i]);
  gameArgs.push_back(nullptr);

  bench::GameProbe probe(startNs, saveSamples);
  const int code = app::RunProgram(static_cast<int>(gameArgs.size()) - 1, gameArgs.data(),
                                   [&probe](bool presented) { probe.OnFrame(presented); });

  const std::string report = engine::JsonToText(probe.Report());
  if (reportFile.empty()) {
    std::printf("%s\n", report.c_str());
  } else {
    std::ofstream out(reportFile);
    out << report << '\n';
    if (!out) {
      std::fprintf(stderr, "game_bench: cannot write %s\n", reportFile.c_str());
      return 1;
    }
  }
  return code;
}
