/*
 * Defines the script commands that need the game board, and a dump section with the cell
 * positions. Define hands lambdas to ScriptRunner and StateDump; they run later, when a script
 * line is checked or played or a dump is built, and they reach the board through BoardTap. Define
 * must run before a script using these commands is loaded, as the loader refuses unknown names.
 */
#include "app/automation/GameScriptCommands.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include "app/automation/BoardTap.h"
#include "app/automation/ScriptRunner.h"
#include "app/automation/StateDump.h"
#include "board/Board.h"
#include "framework/Components.h"

namespace app {
namespace {

using Outcome = ScriptCommand::Outcome;
using Args = ScriptCommand::Args;

bool ToCell(const std::string& s, int& out) {
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  // The whole word must be used up: "12" passes, while "1a" stops early, "-1" is negative and an
  // empty word or one too big for an int gives an error.
  return ec == std::errc() && p == end && out >= 0;
}

}  // namespace

void GameScriptCommands::Define() {
  // The check looks at the form of the words only, since a script is loaded before a board need
  // exist. A cell off the board is found when the line runs, and fails with code 3.
  ScriptRunner::Define("tap-cell", {2, 2,
                                    [](const Args& a) -> std::optional<std::string> {
                                      int row = 0;
                                      int col = 0;
                                      if (!ToCell(a[0], row) || !ToCell(a[1], col))
                                        return "tap-cell needs two whole numbers from 0: ROW COL (row 0 at the bottom)";
                                      return std::nullopt;
                                    },
                                    [](const Args& a, int) {
                                      int row = 0;
                                      int col = 0;
                                      // The results can be ignored here because the loader has
                                      // already passed the same words through the check.
                                      ToCell(a[0], row);
                                      ToCell(a[1], col);
                                      std::string why;
                                      if (!BoardTap::TapCell(row, col, why)) return Outcome::Fail(3, why);
                                      return Outcome::Done();
                                    }});
  ScriptRunner::Define("wait-idle", {0, 0, nullptr, [](const Args&, int soFar) {
                                       if (BoardTap::IsAtRest()) return Outcome::Done();
                                       // soFar starts at 0, so the 1200th try has soFar 1199 and
                                       // is the last: the line fails there instead of asking for
                                       // another frame.
                                       if (soFar + 1 >= kWaitIdleFrames)
                                         return Outcome::Fail(3, "the board did not come to rest within " +
                                                                     std::to_string(kWaitIdleFrames) + " frames");
                                       return Outcome::Again();
                                     }});
  // Where each cell's centre is in window pixels, so that a tool can read the faces off
  // a screenshot: rows bottom first like "board", each cell [x, y]; empty without a board.
  StateDump::AddSection("cellCentres", [] {
    engine::Json rows = engine::Json::array();
    const auto& grid = framework::Components::GameBoard.gridPos;
    std::string why;
    for (std::int32_t row = 0; row < grid.rows(); ++row) {
      engine::Json cells = engine::Json::array();
      for (std::int32_t col = 0; col < grid.cols(); ++col) {
        float x = 0.0f;
        float y = 0.0f;
        // One cell that can't be placed drops the whole list, so a reader gets either a full grid
        // or an empty one.
        if (!BoardTap::CellCentre(row, col, x, y, why)) return engine::Json::array();
        cells.push_back(engine::Json::array({std::lround(x), std::lround(y)}));
      }
      rows.push_back(std::move(cells));
    }
    return rows;
  });
  ScriptRunner::Define("dump-state", {0, 0, nullptr, [](const Args&, int) {
                                        const std::string line = StateDump::Line();
                                        std::fwrite(line.data(), 1, line.size(), stdout);
                                        std::fputc('\n', stdout);
                                        // Flushed at once so that a tool reading through a pipe
                                        // gets the line while the game still runs.
                                        std::fflush(stdout);
                                        return Outcome::Done();
                                      }});
}

}  // namespace app
