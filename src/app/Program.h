#pragma once
#include <functional>

namespace app {

// Looks at the running game from outside after every frame, told whether the frame's
// picture was shown: the whole-game benchmark measures the real program through it.
using FrameWatcher = std::function<void(bool presented)>;

// Parses the command line, builds the scenes and runs the game; returns the exit code.
int RunProgram(int argc, char** argv, const FrameWatcher& watcher = {});

}  // namespace app
