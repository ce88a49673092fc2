/*
 * Turns the text of a game record into a played-out rules game and prints where it ends as one
 * line of JSON. Run drives the steps: it fetches the text from a file or standard input, hands it
 * to Replay, which parses and plays it, and passes the game to ResultLine. A failure to read or to
 * replay goes to stderr with exit code 2, so stdout carries a result line or nothing.
 */
#include "app/RecordReplay.h"

#include <cstdio>
#include <iostream>
#include <optional>

#include "board/GameRecord.h"
#include "engine/io/Json.h"
#include "engine/io/TextFile.h"

namespace app {
namespace {

constexpr int kExitBadRecord = 2;

std::optional<std::string> ReadRecordText(const std::string& file, std::string& error) {
  if (file != "-") return engine::TextFile::Read(file, error);
  // One more byte than a record may have tells a longer input from one at the limit.
  std::string text(board::GameRecord::kMaxTextLength + 1, '\0');
  // A record shorter than the buffer hits the end of input and sets the fail bit, which is the
  // normal case here; that is why only bad() counts as an error.
  std::cin.read(text.data(), static_cast<std::streamsize>(text.size()));
  if (std::cin.bad()) {
    error = "-: standard input cannot be read";
    return std::nullopt;
  }
  // Cuts off the zero bytes the buffer was filled with: 5 bytes read leave a text of 5, not the
  // full buffer.
  text.resize(static_cast<std::size_t>(std::cin.gcount()));
  return text;
}

std::string_view Trimmed(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n";
  const std::size_t first = text.find_first_not_of(kBlanks);
  // Text of blanks alone gives an empty view here; going on would pass npos to substr, which
  // throws.
  if (first == std::string_view::npos) return {};
  // For " ab\n" first is 1 and the last non-blank is 2, so the length is 2 - 1 + 1 = 2.
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

}  // namespace

std::variant<board::RulesGame, std::string> RecordReplay::Replay(std::string_view text) {
  auto parsed = board::GameRecord::Parse(Trimmed(text));
  if (auto* bad = std::get_if<std::string>(&parsed)) return std::move(*bad);
  return board::RulesGame::Replay(std::get<board::GameRecord>(parsed));
}

std::string RecordReplay::ResultLine(const board::RulesGame& game) {
  engine::Json rows = engine::Json::array();
  const board::Grid<std::int32_t>& numbers = game.numbers();
  for (std::int32_t row = 0; row < numbers.rows(); ++row) {
    engine::Json cells = engine::Json::array();
    for (std::int32_t col = 0; col < numbers.cols(); ++col) cells.push_back(numbers(row, col));
    rows.push_back(std::move(cells));
  }
  engine::Json line = engine::Json::object();
  line["score"] = game.score();
  line["topTile"] = game.topTile();
  line["moves"] = game.moves();
  line["state"] = static_cast<std::int32_t>(game.state());
  line["board"] = std::move(rows);
  return engine::JsonToText(line);
}

int RecordReplay::Run(const std::string& file) {
  std::string error;
  const std::optional<std::string> text = ReadRecordText(file, error);
  if (!text) {
    // The message names the file already.
    std::fprintf(stderr, "numrise: --replay %s\n", error.c_str());
    return kExitBadRecord;
  }
  const auto replayed = Replay(*text);
  if (const auto* bad = std::get_if<std::string>(&replayed)) {
    // Replay sees only the text, so the file's name is put before its message here.
    std::fprintf(stderr, "numrise: --replay %s: %s\n", file.c_str(), bad->c_str());
    return kExitBadRecord;
  }
  std::printf("%s\n", ResultLine(std::get<board::RulesGame>(replayed)).c_str());
  return 0;
}

}  // namespace app
