/*
 * Holds one screen size for the whole program, 540 x 960 until SetSize changes it.
 */
#include "engine/render/Screen.h"

namespace engine {
namespace {
int g_width = 540;
int g_height = 960;
unsigned g_generation = 1;
}  // namespace

int Screen::width() { return g_width; }
int Screen::height() { return g_height; }
unsigned Screen::generation() { return g_generation; }

void Screen::SetSize(int width, int height) {
  if (width < 1) width = 1;
  if (height < 1) height = 1;
  // Compared after clamping, so 0 x 0 on a 1 x 1 screen leaves the generation alone.
  if (width == g_width && height == g_height) return;
  g_width = width;
  g_height = height;
  ++g_generation;
}

}  // namespace engine
