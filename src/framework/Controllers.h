#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"

namespace framework {

// The registry of the game's single objects, one per type: controllers register
// themselves (and the configuration they own) when the hub locates them, and any code
// looks them up by type. The key is the type named at the call, not the object's own
// class, so an object is found under an interface only if it was registered under it.
//
// A look-up is an index into a table (each type gets its slot once), so it costs nothing
// per frame. An entry whose scene object has since been destroyed, by a scene load for
// instance, reads as empty rather than as a dangling pointer.
class Controllers {
 public:
  // Stores controller under T, replacing what was there; an empty controller is logged
  // as "add null controller" and clears the entry.
  template <class T>
  static void Add(T* controller) {
    if (!controller) LogNullController();
    Entry& entry = SlotFor(TypeSlot<std::remove_cv_t<T>>());
    entry.object = const_cast<std::remove_cv_t<T>*>(controller);
    entry.identity = IdentityOf(controller);
  }

  // The object stored under T, or nullptr when nothing (or nothing alive) is.
  template <class T>
  static T* Get() {
    const std::size_t slot = TypeSlot<std::remove_cv_t<T>>();
    if (slot >= m_Dict.size()) return nullptr;
    const Entry& entry = m_Dict[slot];
    if (!entry.object) return nullptr;
    if (entry.identity != 0 && !engine::Object::IsAlive(entry.identity)) return nullptr;
    return static_cast<T*>(entry.object);
  }

  // Forgets every entry (between tests).
  static void Clear();

 private:
  struct Entry {
    void* object = nullptr;
    std::int32_t identity = 0;  // of the engine object behind it; 0 for plain records
  };

  template <class T>
  static std::size_t TypeSlot() {
    static const std::size_t slot = NextSlot();
    return slot;
  }

  template <class T>
  static std::int32_t IdentityOf(T* controller) {
    if constexpr (std::is_polymorphic_v<T>) {
      if (const auto* object = dynamic_cast<const engine::Object*>(controller)) return object->GetInstanceID();
    }
    return 0;
  }

  static std::size_t NextSlot();
  static Entry& SlotFor(std::size_t slot);
  static void LogNullController();

  static std::vector<Entry> m_Dict;
};

}  // namespace framework
