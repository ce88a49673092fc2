#pragma once

namespace app {

// Parses the command line, builds the scenes and runs the game; returns the exit code.
int RunProgram(int argc, char** argv);

}  // namespace app
