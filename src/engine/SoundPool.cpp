#include "engine/SoundPool.h"

#include "engine/Debug.h"

namespace engine {

SoundPool::SoundPool(bool isAndroid) : m_IsAndroid(isAndroid) {}

int SoundPool::Register(const std::string& fileName) {
  if (!m_IsAndroid) return -1;
  if (fileName.empty()) {
    Debug::LogError("SoundPool: cannot register a sound without a file name");
    return -1;
  }
  // Android's pool numbers its sounds from 1; 0 would mean a failed load.
  return m_Ids.try_emplace(fileName, static_cast<int>(m_Ids.size()) + 1).first->second;
}

}  // namespace engine
