#include "ui/AccessTexts.h"

namespace ui {
namespace {

std::string N(std::int32_t number) { return std::to_string(number); }

}  // namespace

std::string AccessTexts::Merged(std::int32_t tiles, std::int32_t number, std::int32_t score) {
  return N(tiles) + " tiles merged into a " + N(number) + ". Score " + N(score) + ".";
}

std::string AccessTexts::Cleared(std::int32_t number) { return "Every " + N(number) + " is cleared."; }

std::string AccessTexts::Lone(std::int32_t number) { return "The " + N(number) + " has no equal neighbour."; }

std::string AccessTexts::Cell(std::int32_t row, std::int32_t col, std::int32_t number) {
  return N(number) + ", row " + N(row) + ", column " + N(col) + ".";
}

std::string AccessTexts::GameOver(std::int32_t score) { return "Game over. Score " + N(score) + "."; }

}  // namespace ui
