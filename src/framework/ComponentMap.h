#pragma once
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Debug.h"
#include "framework/ComponentPool.h"
#include "framework/IComponentMap.h"

namespace framework {

// The records of one kind, each under the instance identity of the scene object that
// shows it. The map owns the records it holds and its pool owns the free ones; the
// addresses of records never change, so other records may point at them.
//
// A misuse (adding an identity that is held, getting one that is not) writes one error
// line "<map>: ..." to the log, answers nullptr or false, and changes nothing.
//
// The entries are kept in one vector sorted by identity: a board holds a few dozen
// records, and a vector that only grows lets a move retire and re-add records without
// touching the heap.
template <class TComponent>
class ComponentMap final : public IComponentMap {
 public:
  explicit ComponentMap(std::string name) : m_Name(std::move(name)) {}
  ComponentMap(const ComponentMap&) = delete;
  ComponentMap& operator=(const ComponentMap&) = delete;

  // A record from the pool under objID, handed out with the values of its last use.
  TComponent* AddNew(std::int32_t objID) {
    if (IsContain(objID)) {
      ReportHeld(objID);
      return nullptr;
    }
    std::unique_ptr<TComponent> component = m_Pool.Get();
    TComponent* raw = component.get();
    Insert(objID, std::move(component));
    return raw;
  }

  // Takes the record under objID. On failure the caller keeps it.
  bool Add(std::int32_t objID, std::unique_ptr<TComponent>&& component) {
    if (IsContain(objID)) {
      ReportHeld(objID);
      return false;
    }
    if (!component) {
      engine::Debug::LogError(m_Name + ": no record given for identity " + std::to_string(objID));
      return false;
    }
    Insert(objID, std::move(component));
    return true;
  }

  TComponent* Get(std::int32_t objID) {
    const auto found = Find(objID);
    if (found == m_Map.end() || found->objID != objID) {
      engine::Debug::LogError(m_Name + ": no record under identity " + std::to_string(objID));
      return nullptr;
    }
    return found->component.get();
  }

  bool IsContain(std::int32_t objID) const override {
    const auto found = Find(objID);
    return found != m_Map.end() && found->objID == objID;
  }

  void Remove(std::int32_t objID) override {
    const auto found = Find(objID);
    if (found == m_Map.end() || found->objID != objID) return;
    m_Pool.Free(std::move(found->component));
    m_Map.erase(found);
    MarkChanged();
  }

  const std::vector<std::int32_t>& GetArrayObjID() override {
    if (m_IsArrayChanged) {
      FillIdentities(m_ArrayObjID);
      m_IsArrayChanged = false;
    }
    return m_ArrayObjID;
  }

  // The map's one cached list. Removing records while walking it is safe: a removal
  // only marks the list stale, and it keeps its content until the next GetListObjID on
  // this map refills it (which every earlier holder then sees).
  const std::vector<std::int32_t>& GetListObjID() {
    if (m_IsListChanged) {
      FillIdentities(m_ListObjID);
      m_IsListChanged = false;
    }
    return m_ListObjID;
  }

  std::size_t Count() const { return m_Map.size(); }
  const std::string& name() const { return m_Name; }
  const ComponentPool<TComponent>& pool() const { return m_Pool; }

 private:
  struct Entry {
    std::int32_t objID;
    std::unique_ptr<TComponent> component;
  };
  using Entries = std::vector<Entry>;

  typename Entries::const_iterator Find(std::int32_t objID) const {
    return std::lower_bound(m_Map.begin(), m_Map.end(), objID,
                            [](const Entry& entry, std::int32_t id) { return entry.objID < id; });
  }
  typename Entries::iterator Find(std::int32_t objID) {
    return std::lower_bound(m_Map.begin(), m_Map.end(), objID,
                            [](const Entry& entry, std::int32_t id) { return entry.objID < id; });
  }

  void Insert(std::int32_t objID, std::unique_ptr<TComponent> component) {
    m_Map.insert(Find(objID), Entry{objID, std::move(component)});
    MarkChanged();
  }

  void MarkChanged() {
    m_IsArrayChanged = true;
    m_IsListChanged = true;
  }

  void FillIdentities(std::vector<std::int32_t>& out) const {
    out.clear();
    for (const Entry& entry : m_Map) out.push_back(entry.objID);
  }

  void ReportHeld(std::int32_t objID) const {
    engine::Debug::LogError(m_Name + ": identity " + std::to_string(objID) + " is already held");
  }

  std::string m_Name;
  Entries m_Map;
  std::vector<std::int32_t> m_ArrayObjID;
  std::vector<std::int32_t> m_ListObjID;
  bool m_IsArrayChanged = true;
  bool m_IsListChanged = true;
  ComponentPool<TComponent> m_Pool;
};

}  // namespace framework
