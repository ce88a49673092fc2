/*
 * A component copy starts unattached, neither awake nor enabled, and transform() is null until a
 * GameObject attaches it.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"

namespace engine {

Component::Component(const Component& other) : Object(other) {}

Transform* Component::transform() const { return m_GameObject ? m_GameObject->transform() : nullptr; }

}  // namespace engine
