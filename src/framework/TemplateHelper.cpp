/*
 * Passes template copies to and from the engine's object pool: SetUpTemplate prepares a pool, the
 * clone calls take copies out and Destroy hands them back. CloneTransform and CloneRenderer both
 * start from Clone and then carry over one aspect of the template.
 */
#include "framework/TemplateHelper.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/render/SpriteRenderer.h"

namespace framework {

void TemplateHelper::SetUpTemplate(const engine::GameObject* prefab) { SetUpTemplate(prefab, kDefaultPoolSize); }

void TemplateHelper::SetUpTemplate(const engine::GameObject* prefab, int initNumber) {
  if (!prefab) {
    engine::Debug::LogError("prefab is null");
    return;
  }
  engine::ObjectPool::CreatePool(prefab, initNumber);
}

engine::GameObject* TemplateHelper::Clone(const engine::GameObject* prefab) {
  return engine::ObjectPool::Spawn(prefab);
}

engine::GameObject* TemplateHelper::CloneTransform(const engine::GameObject* prefab) {
  engine::GameObject* copy = Clone(prefab);
  // An absent template gives no copy, so this check also protects the reads from prefab below.
  if (!copy) return nullptr;
  copy->transform()->SetPosition(prefab->transform()->position());
  copy->transform()->SetRotation(prefab->transform()->rotation());
  return copy;
}

engine::GameObject* TemplateHelper::CloneRenderer(const engine::GameObject* prefab) {
  engine::GameObject* copy = Clone(prefab);
  if (!copy) return nullptr;
  const auto* source = prefab->GetComponent<engine::SpriteRenderer>();
  auto* target = copy->GetComponent<engine::SpriteRenderer>();
  // When either side lacks a sprite renderer the copy is still returned, with its sprite left as
  // it was.
  if (source && target) target->SetSprite(source->sprite());
  return copy;
}

void TemplateHelper::Destroy(engine::GameObject* object) { engine::ObjectPool::Recycle(object); }

}  // namespace framework
