#include "ui/AccessTexts.h"

#include "engine/lang/TextFormat.h"

namespace ui {

using engine::FormatText;

std::string AccessTexts::CanvasLabel() {
  return engine::Tr("numrise, a number-merge puzzle. The arrow keys move over the board and Space taps a tile.");
}

std::string AccessTexts::Merged(std::int32_t tiles, std::int32_t number, std::int32_t score, std::int32_t cleared) {
  std::string line =
      FormatText(engine::TrN("%1$d tile merged into a %2$d. Score %3$d.", "%1$d tiles merged into a %2$d. Score %3$d.",
                             static_cast<std::uint64_t>(tiles)),
                 {std::to_string(tiles), std::to_string(number), std::to_string(score)});
  // Translators: said after a merge that made a new highest number.
  if (cleared > 0) line += " " + FormatText(engine::Tr("Every %d is cleared."), {std::to_string(cleared)});
  return line;
}

std::string AccessTexts::Lone(std::int32_t number) {
  return FormatText(engine::Tr("The %d has no equal neighbour."), {std::to_string(number)});
}

std::string AccessTexts::Cell(std::int32_t number, std::int32_t row, std::int32_t column) {
  // Translators: the tile under the keyboard's focus ring; rows are counted from the bottom.
  return FormatText(engine::Tr("%1$d, row %2$d, column %3$d."),
                    {std::to_string(number), std::to_string(row), std::to_string(column)});
}

std::string AccessTexts::GameOver(std::int32_t score) {
  return FormatText(engine::Tr("Game over. Score %d."), {std::to_string(score)});
}

}  // namespace ui
