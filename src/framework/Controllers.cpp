/*
 * Keeps the table behind the registry: slot numbers are handed out in order of first use, and the
 * table grows when a slot beyond its end is stored to.
 */
#include "framework/Controllers.h"

#include "engine/core/Debug.h"

namespace framework {

std::vector<Controllers::Entry> Controllers::m_Dict;

std::size_t Controllers::NextSlot() {
  static std::size_t next = 0;
  return next++;
}

Controllers::Entry& Controllers::SlotFor(std::size_t slot) {
  if (slot >= m_Dict.size()) m_Dict.resize(slot + 1);
  return m_Dict[slot];
}

// Entries are blanked in place; the slot numbers, fixed per type, stay valid.
void Controllers::Clear() {
  for (Entry& entry : m_Dict) entry = {};
}

void Controllers::LogNullController() { engine::Debug::LogError("add null controller"); }

}  // namespace framework
