#pragma once
#include <cstdint>
#include <string>

namespace engine {

// The base of every scene object and component: a name and an instance identity that is
// unique among the live objects of a run (identities are never reused).
class Object {
 public:
  Object();
  explicit Object(std::string name);
  // A copy is a new object: it gets an identity of its own.
  Object(const Object& other);
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  std::int32_t GetInstanceID() const { return m_InstanceId; }
  // Whether the object with this identity is still alive, so that code holding a pointer
  // from an earlier scene can tell a destroyed object from a live one without touching it.
  static bool IsAlive(std::int32_t instanceId);
  const std::string& name() const { return m_Name; }
  void SetName(std::string name) { m_Name = std::move(name); }

 private:
  static std::int32_t NextId();
  std::int32_t m_InstanceId;
  std::string m_Name;
};

}  // namespace engine
