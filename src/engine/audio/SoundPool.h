#pragma once
#include <map>
#include <string>

#include "engine/core/Component.h"

namespace engine {

// Android's low-latency sound pool, as far as the game uses it: files are registered
// by their name in the packaged data folder and get an id. Elsewhere there is no such
// pool, so nothing is registered. It sits on a scene object, where the game finds it.
class SoundPool : public Cloneable<SoundPool> {
 public:
  // The pool's id for the file (1 upwards; a file registered again keeps its id), or -1
  // when not on Android or the name is empty.
  int Register(const std::string& fileName);

 private:
  std::map<std::string, int> m_Ids;
};

}  // namespace engine
