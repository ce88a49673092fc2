#pragma once
#include <memory>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;

// Something attached to a scene object. Engine callbacks run in the usual order: Awake and
// OnEnable when the object is created active (or first becomes active), Start before the
// first frame of the object, Update each frame, FixedUpdate each fixed step, OnDisable
// when it goes inactive, OnDestroy when it is destroyed. Only behaviours (Behaviour.h)
// receive the per-frame callbacks; plain components receive Awake, OnEnable, OnDisable
// and OnDestroy.
class Component : public Object {
 public:
  Component() = default;
  Component(const Component& other);
  ~Component() override = default;

  GameObject* gameObject() const { return m_GameObject; }
  Transform* transform() const;

  // A copy for instantiating a template; components that can be copied override it.
  virtual std::unique_ptr<Component> Clone() const { return nullptr; }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  bool IsAwake() const { return m_Awake; }

 private:
  friend class GameObject;
  friend class Lifecycle;
  GameObject* m_GameObject = nullptr;
  bool m_Awake = false;
  bool m_Enabled = false;  // OnEnable has run and OnDisable not since
};

// Gives a component type its Clone by copy construction.
template <class Derived, class Base = Component>
class Cloneable : public Base {
 public:
  using Base::Base;
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

}  // namespace engine
