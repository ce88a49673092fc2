/*
 * Builds the sound objects under the hub and hands back the controller wired to them, with effects
 * and music on separate audio sources.
 */
#include "app/scenes/SoundObjects.h"

#include "app/SoundAssets.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundPool.h"
#include "engine/core/GameObject.h"
#include "sound/SoundController.h"

namespace app {

sound::SoundController* SoundObjects::Build(engine::Transform* hub) {
  engine::GameObject* object = engine::GameObject::Create("SoundController", hub);
  object->AddComponent<engine::AudioSource>();
  object->AddComponent<engine::SoundPool>();
  engine::GameObject* music = engine::GameObject::Create("Music", object->transform());
  // Music has a source of its own on a child object, so looping is set for it alone and the
  // effects source beside the controller keeps its own settings.
  auto* bg = music->AddComponent<engine::AudioSource>();
  bg->SetClip(SoundAssets::Music());
  bg->SetLoop(true);
  auto* controller = object->AddComponent<sound::SoundController>();
  controller->SetBackgroundSource(bg);
  controller->SetClips(SoundAssets::Music(), SoundAssets::Button(), SoundAssets::Merge(), SoundAssets::Break(),
                       SoundAssets::Undo());
  controller->SetEndClips(SoundAssets::Wrong(), SoundAssets::GameOver());
  return controller;
}

}  // namespace app
