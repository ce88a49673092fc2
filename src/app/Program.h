#pragma once
#include <functional>

namespace app {

// Looks at the running game from outside after every frame, told whether the frame's
// picture was shown: the whole-game benchmark measures the real program through it.
using FrameWatcher = std::function<void(bool presented)>;

// Parses the command line, builds the scenes and runs the game; returns the exit code. In
// a browser page it returns 0 once the first frame is asked for: the page runs the game
// from then on.
int RunProgram(int argc, char** argv, const FrameWatcher& watcher = {});

}  // namespace app
