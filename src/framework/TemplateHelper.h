#pragma once

namespace engine {
class GameObject;
}

namespace framework {

// Copies of template objects through the engine's object pool. A copy of a template
// without a pool is made fresh and destroyed when given back.
class TemplateHelper {
 public:
  // Copies made ahead by SetUpTemplate without a number: none, the pool fills as copies
  // come back.
  static constexpr int kDefaultPoolSize = 0;

  // Creates the template's pool; an absent template writes "prefab is null" to the log.
  static void SetUpTemplate(const engine::GameObject* prefab);
  static void SetUpTemplate(const engine::GameObject* prefab, int initNumber);
  // A copy, or nullptr for an absent template.
  static engine::GameObject* Clone(const engine::GameObject* prefab);
  // A copy at the template's world position and rotation.
  static engine::GameObject* CloneTransform(const engine::GameObject* prefab);
  // A copy whose sprite renderer shows the template's sprite.
  static engine::GameObject* CloneRenderer(const engine::GameObject* prefab);
  // Gives a copy back to its pool.
  static void Destroy(engine::GameObject* object);
};

}  // namespace framework
