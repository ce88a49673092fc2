#include "engine/core/Object.h"

#include <vector>

namespace engine {
namespace {

// One flag per identity ever handed out. Never freed: objects owned by other statics
// are destroyed at exit after any static of this file would be.
std::vector<bool>& LiveFlags() {
  static auto* flags = new std::vector<bool>();
  return *flags;
}

std::int32_t MarkLive(std::int32_t id) {
  std::vector<bool>& flags = LiveFlags();
  if (flags.size() <= static_cast<std::size_t>(id)) flags.resize(static_cast<std::size_t>(id) + 1, false);
  flags[static_cast<std::size_t>(id)] = true;
  return id;
}

}  // namespace

std::int32_t Object::NextId() {
  static std::int32_t next = 0;
  return MarkLive(++next);
}

Object::Object() : m_InstanceId(NextId()) {}
Object::Object(std::string name) : m_InstanceId(NextId()), m_Name(std::move(name)) {}
Object::Object(const Object& other) : m_InstanceId(NextId()), m_Name(other.m_Name) {}

Object::~Object() { LiveFlags()[static_cast<std::size_t>(m_InstanceId)] = false; }

bool Object::IsAlive(std::int32_t instanceId) {
  const std::vector<bool>& flags = LiveFlags();
  return instanceId > 0 && static_cast<std::size_t>(instanceId) < flags.size() &&
         flags[static_cast<std::size_t>(instanceId)];
}

}  // namespace engine
