// numrise_facecheck: whether a screenshot of the game shows the faces of the numbers on
// the board, cell by cell.
//
//   numrise_facecheck SCREENSHOT.png STATE.json
//
// STATE.json holds a line of the program's dump-state command taken with the screenshot
// (the "board" numbers and the "cellCentres" in window pixels). Every cell with a number
// must show that number's face round its centre. Exit status: 0 when every cell does, 1
// when one does not (each such cell is named), 2 when the command line or a file is wrong.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "FaceSampler.h"
#include "engine/io/Json.h"
#include "engine/render/ImageDecoder.h"

namespace {

constexpr int kUsageError = 2;
// Share of the samples round a centre that must show the face; the number written on it
// and the star marker take most of the rest.
constexpr double kMinimumShare = 0.4;
// Half the side of the sampled square, as a share of the distance between cell centres:
// inside a tile that fills 0.9 of its cell, clear of its rounded corners.
constexpr double kSampleReach = 0.3;

std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The last non-empty line of the text (the program may print others before it).
std::string LastLine(const std::string& text) {
  std::size_t end = text.find_last_not_of("\r\n");
  if (end == std::string::npos) return {};
  const std::size_t start = text.rfind('\n', end);
  return text.substr(start == std::string::npos ? 0 : start + 1,
                     end - (start == std::string::npos ? 0 : start + 1) + 1);
}

int Fail(const std::string& why) {
  std::fprintf(stderr, "numrise_facecheck: %s\n", why.c_str());
  return kUsageError;
}

std::string Hex(const engine::Color& c) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", static_cast<int>(c.r * 255.0f + 0.5f),
                static_cast<int>(c.g * 255.0f + 0.5f), static_cast<int>(c.b * 255.0f + 0.5f));
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return Fail("usage: numrise_facecheck SCREENSHOT.png STATE.json");
  const auto png = ReadFile(argv[1]);
  if (!png) return Fail(std::string("cannot read ") + argv[1]);
  const auto image = engine::ImageDecoder::Decode(
      std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(png->data()), png->size()));
  if (!image || image->Empty()) return Fail(std::string(argv[1]) + " is not a picture");
  const auto text = ReadFile(argv[2]);
  if (!text) return Fail(std::string("cannot read ") + argv[2]);
  const auto state = engine::JsonParse(LastLine(*text));
  if (!state || !state->is_object() || !state->contains("board") || !state->contains("cellCentres"))
    return Fail(std::string(argv[2]) + " is not a dump-state line with \"board\" and \"cellCentres\"");

  const engine::Json& board = (*state)["board"];
  const engine::Json& centres = (*state)["cellCentres"];
  if (!board.is_array() || !centres.is_array() || board.size() != centres.size() || board.empty() ||
      !board[0].is_array() || board[0].size() < 2 || centres[0].size() != board[0].size())
    return Fail("the board and its cell centres do not have the same shape");
  const double pitch = std::hypot(centres[0][1][0].get<double>() - centres[0][0][0].get<double>(),
                                  centres[0][1][1].get<double>() - centres[0][0][1].get<double>());
  const int halfSide = static_cast<int>(pitch * kSampleReach);

  const facecheck::FaceSampler sampler(*image);
  int checked = 0;
  int wrong = 0;
  double lowestShare = 1.0;
  for (std::size_t row = 0; row < board.size(); ++row) {
    for (std::size_t col = 0; col < board[row].size(); ++col) {
      const engine::Json& number = board[row][col];
      if (!number.is_number_integer()) continue;
      const int n = number.get<int>();
      const int x = centres[row][col][0].get<int>();
      const int y = centres[row][col][1].get<int>();
      const auto reading = sampler.Read(x, y, halfSide);
      ++checked;
      if (facecheck::FaceSampler::Shows(reading, n, kMinimumShare)) {
        const auto look = static_cast<std::size_t>(app::art::TilePalette::LookIndex(n));
        lowestShare = std::min(lowestShare, static_cast<double>(reading.looks[look]) / reading.samples);
        continue;
      }
      ++wrong;
      const int look = app::art::TilePalette::LookIndex(n);
      const std::string seen =
          reading.dominant < 0 ? "no face at all" : "the face of " + std::to_string(reading.dominant + 1);
      std::printf("cell %zu %zu at (%d, %d): expected the face of %d (%s) on %d of %d samples; most look like %s\n",
                  row, col, x, y, n, Hex(app::art::TilePalette::FaceColor(n)).c_str(),
                  reading.looks[static_cast<std::size_t>(look)], reading.samples, seen.c_str());
    }
  }
  if (checked == 0) {
    std::printf("no numbered cell to check\n");
    return 1;
  }
  if (wrong > 0) return 1;
  std::printf("faces: all %d cells show their number's face (on at least %.0f%% of the samples)\n", checked,
              100.0 * lowestShare);
  return 0;
}
