#include "app/Program.h"

#include <cstdio>

namespace app {

int RunProgram(int argc, char** argv) {
  std::printf("numrise %s\n", NUMRISE_VERSION);
  return 0;
}

}  // namespace app
