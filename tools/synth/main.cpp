// numrise_synth OUTPUT_DIR
//
// Writes the game's sound effects (button, merge, break, undo, wrong, gameover) and its
// music loop (music) into OUTPUT_DIR as 16-bit PCM WAV files at 44100 Hz. Every sound
// is computed from fixed notes and fixed noise seeds, so a build always writes the same
// files.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <utility>

#include "Effects.h"
#include "Music.h"
#include "WavWriter.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: numrise_synth OUTPUT_DIR\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    std::fprintf(stderr, "numrise_synth: cannot create %s: %s\n", dir.string().c_str(), ec.message().c_str());
    return 1;
  }

  const std::pair<const char*, std::function<synth::SampleBuffer()>> sounds[] = {
      {"button.wav", synth::MakeButton}, {"merge.wav", synth::MakeMerge}, {"break.wav", synth::MakeBreak},
      {"undo.wav", synth::MakeUndo},     {"wrong.wav", synth::MakeWrong}, {"gameover.wav", synth::MakeGameOver},
      {"music.wav", synth::MakeMusic},
  };
  for (const auto& [name, make] : sounds) {
    std::string error;
    if (!synth::WavWriter::Write((dir / name).string(), make(), error)) {
      std::fprintf(stderr, "numrise_synth: %s\n", error.c_str());
      return 1;
    }
  }
  return 0;
}
