// numrise_audiocheck: how loud a recording of the game is, window by window, and whether
// it holds sound where sound is expected.
//
//   numrise_audiocheck FILE [--window SECONDS] [--threshold DBFS] [--expect-sound FROM TO]...
//                      [--raw-format s16|f32] [--raw-channels N] [--raw-rate HZ] [--quiet]
//
// FILE is a WAV, or the raw samples SDL's disk audio driver writes (SDL_AUDIODRIVER=disk,
// SDL_DISKAUDIOFILE=FILE), which by default are in the game's device format: 16-bit
// signed, stereo, 44100 Hz. Exit status: 0 when every expected window holds sound, 1 when
// one is silent (quieter than the threshold throughout, or past the recording's end), 2
// when the command line or the file is wrong.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "LoudnessReport.h"
#include "Recording.h"

namespace {

struct Expectation {
  double from = 0.0;
  double to = 0.0;
};

struct Options {
  std::string file;
  double window = 0.1;
  double thresholdDb = -50.0;
  std::vector<Expectation> expectations;
  audiocheck::RawFormat raw;
  bool quiet = false;
};

constexpr int kUsageError = 2;

void PrintUsage() {
  std::fprintf(stderr,
               "usage: numrise_audiocheck FILE [--window SECONDS] [--threshold DBFS] [--expect-sound FROM TO]...\n"
               "                          [--raw-format s16|f32] [--raw-channels N] [--raw-rate HZ] [--quiet]\n");
}

std::optional<double> ParseNumber(const char* text) {
  char* end = nullptr;
  const double value = std::strtod(text, &end);
  if (end == text || *end != '\0') return std::nullopt;
  return value;
}

// Nothing, after one line on standard error, when the command line is wrong.
std::optional<Options> ParseOptions(int argc, char** argv) {
  Options options;
  const auto fail = [](const std::string& message) -> std::optional<Options> {
    std::fprintf(stderr, "numrise_audiocheck: %s\n", message.c_str());
    PrintUsage();
    return std::nullopt;
  };
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const auto number = [&](int offset) { return i + offset < argc ? ParseNumber(argv[i + offset]) : std::nullopt; };
    if (arg == "--window") {
      const auto v = number(1);
      if (!v || *v <= 0.0) return fail("--window needs a positive number of seconds");
      options.window = *v;
      ++i;
    } else if (arg == "--threshold") {
      const auto v = number(1);
      if (!v || *v > 0.0) return fail("--threshold needs a level in dBFS (0 or below)");
      options.thresholdDb = *v;
      ++i;
    } else if (arg == "--expect-sound") {
      const auto from = number(1);
      const auto to = number(2);
      if (!from || !to || *from < 0.0 || *to <= *from)
        return fail("--expect-sound needs FROM and TO seconds, FROM < TO");
      options.expectations.push_back({*from, *to});
      i += 2;
    } else if (arg == "--raw-format") {
      const std::string f = i + 1 < argc ? argv[i + 1] : "";
      if (f == "s16")
        options.raw.sample = audiocheck::RawFormat::Sample::Signed16;
      else if (f == "f32")
        options.raw.sample = audiocheck::RawFormat::Sample::Float32;
      else
        return fail("--raw-format is s16 or f32");
      ++i;
    } else if (arg == "--raw-channels" || arg == "--raw-rate") {
      const auto v = number(1);
      if (!v || *v < 1.0 || *v != static_cast<int>(*v)) return fail(arg + " needs a whole positive number");
      (arg == "--raw-channels" ? options.raw.channels : options.raw.rate) = static_cast<int>(*v);
      ++i;
    } else if (arg == "--quiet") {
      options.quiet = true;
    } else if (arg == "--help") {
      PrintUsage();
      std::exit(0);
    } else if (!arg.empty() && arg[0] == '-') {
      return fail("unknown option " + arg);
    } else if (options.file.empty()) {
      options.file = arg;
    } else {
      return fail("one recording at a time");
    }
  }
  if (options.file.empty()) return fail("no recording given");
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  const auto options = ParseOptions(argc, argv);
  if (!options) return kUsageError;
  std::string error;
  const auto recording = audiocheck::Recording::Load(options->file, options->raw, error);
  if (!recording) {
    std::fprintf(stderr, "numrise_audiocheck: %s\n", error.c_str());
    return kUsageError;
  }
  const audiocheck::LoudnessReport report(*recording, options->window);
  std::printf("%s: %.2f s, %d channels, %d Hz\n", options->file.c_str(), report.seconds(), recording->channels,
              recording->rate);
  if (!options->quiet) {
    for (const auto& w : report.windows())
      std::printf("%8.2f - %8.2f s  rms %.5f  %7.1f dBFS\n", w.start, w.end, w.rms,
                  audiocheck::LoudnessReport::ToDecibels(w.rms));
  }
  int status = 0;
  for (const auto& e : options->expectations) {
    const auto loudest = report.LoudestIn(e.from, e.to);
    if (!loudest) {
      std::printf("sound expected %.2f - %.2f s: SILENT (the recording ends at %.2f s)\n", e.from, e.to,
                  report.seconds());
      status = 1;
      continue;
    }
    const double db = audiocheck::LoudnessReport::ToDecibels(*loudest);
    const bool heard = db >= options->thresholdDb;
    std::printf("sound expected %.2f - %.2f s: loudest %.1f dBFS (threshold %.1f): %s\n", e.from, e.to, db,
                options->thresholdDb, heard ? "ok" : "SILENT");
    if (!heard) status = 1;
  }
  return status;
}
