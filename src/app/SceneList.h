#pragma once

namespace app {

struct CommandLine;

// The scenes of the build, in build order.
class SceneList {
 public:
  static void Register(const CommandLine& options);
};

}  // namespace app
