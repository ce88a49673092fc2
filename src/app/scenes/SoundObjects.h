#pragma once

namespace engine {
class Transform;
}
namespace sound {
class SoundController;
}

namespace app {

// The sound controller's scene object under the hub: its effects source, the looping
// music source on a child, the clips it plays, and the Android sound pool beside it.
class SoundObjects {
 public:
  static sound::SoundController* Build(engine::Transform* hub);
};

}  // namespace app
