#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "services/ABTestConfig.h"

namespace app {

// The start scene's one script: after a short real-time pause it hands over to the game
// scene at build index 1. The art A/B test and the two game scenes' indices are carried
// as configuration; the hand-over does not draw a variant from them, because the game
// scene's own content decides which art is shown.
class ChooseSceneLoad : public engine::Cloneable<ChooseSceneLoad, engine::Behaviour> {
 public:
  static constexpr int kGameSceneIndex = 1;
  // Real seconds, so that the hand-over happens whatever the time scale.
  static constexpr float kLoadDelay = 0.1f;

  void Start() override;

  services::ABTestConfig m_TestArtConfig;
  int m_SceneOldArtId = kGameSceneIndex;
  int m_SceneNewArtId = kGameSceneIndex;

 private:
  engine::Routine IE_LoadScene(int sceneIndex);
};

}  // namespace app
