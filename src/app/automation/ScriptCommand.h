#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace app {

// One kind of line of an input script: how many words follow its name, how they are
// checked before the first frame, and what the line does when its turn comes.
struct ScriptCommand {
  struct Outcome {
    enum class Kind { Done, Again, Fail };
    Kind kind = Kind::Done;
    int exitCode = 0;
    std::string message;
    static Outcome Done() { return {}; }
    // Run the line again next frame (a wait).
    static Outcome Again() { return {Kind::Again, 0, {}}; }
    static Outcome Fail(int code, std::string why) { return {Kind::Fail, code, std::move(why)}; }
  };
  using Args = std::vector<std::string>;

  int minArgs = 0;
  int maxArgs = 0;
  // Nothing when the words are good, else what is wrong with them.
  std::function<std::optional<std::string>(const Args&)> check;
  // framesSoFar counts the frames this line has already waited.
  std::function<Outcome(const Args&, int framesSoFar)> run;
};

}  // namespace app
