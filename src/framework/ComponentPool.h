#pragma once
#include <memory>
#include <vector>

namespace framework {

// Free records of one map, last freed first out. A record comes back exactly as it was
// freed: nothing is reset, so its next owner sets every field it relies on. The pool
// has no limit and never shrinks, so once it has held as many records as are ever free
// at one time, taking and freeing allocate nothing.
template <class TComponent>
class ComponentPool {
 public:
  // The most recently freed record, or a new one when none is free.
  std::unique_ptr<TComponent> Get() {
    if (m_Pool.empty()) return std::make_unique<TComponent>();
    std::unique_ptr<TComponent> component = std::move(m_Pool.back());
    m_Pool.pop_back();
    return component;
  }

  void Free(std::unique_ptr<TComponent> component) {
    if (component) m_Pool.push_back(std::move(component));
  }

  std::size_t FreeCount() const { return m_Pool.size(); }

 private:
  std::vector<std::unique_ptr<TComponent>> m_Pool;
};

}  // namespace framework
