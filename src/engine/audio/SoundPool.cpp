#include "engine/audio/SoundPool.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"

namespace engine {

int SoundPool::Register(const std::string& fileName) {
  if (!Application::isAndroid()) return -1;
  if (fileName.empty()) {
    Debug::LogError("SoundPool: cannot register a sound without a file name");
    return -1;
  }
  // Android's pool numbers its sounds from 1; 0 would mean a failed load.
  return m_Ids.try_emplace(fileName, static_cast<int>(m_Ids.size()) + 1).first->second;
}

}  // namespace engine
