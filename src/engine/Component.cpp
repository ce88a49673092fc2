/*
 * A component finds its transform through its owning object, and has none without one.
 */
#include "engine/Component.h"

#include "engine/GameObject.h"

namespace engine {

Component::Component(const Component& other) : Object(other) {}

Transform* Component::transform() const { return m_GameObject ? m_GameObject->transform() : nullptr; }

}  // namespace engine
