/*
 * Gives each object, copies included, an instance id of its own, counting up from 1; a copy shares
 * only the name.
 */
#include "engine/Object.h"

namespace engine {

std::int32_t Object::NextId() {
  static std::int32_t next = 0;
  return ++next;
}

Object::Object() : m_InstanceId(NextId()) {}
Object::Object(std::string name) : m_InstanceId(NextId()), m_Name(std::move(name)) {}
Object::Object(const Object& other) : m_InstanceId(NextId()), m_Name(other.m_Name) {}

}  // namespace engine
