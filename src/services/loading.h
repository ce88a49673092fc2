#pragma once
#include "engine/Behaviour.h"

namespace services {

// The routing scene's script: the consent scene "GDPR" until an answer to it is stored,
// the game afterwards.
class loading : public engine::Cloneable<loading, engine::Behaviour> {
 public:
  static constexpr const char* kConsentScene = "GDPR";

  void Start() override;

  // Build index of the scene after consent: the game.
  int sceneAfterConsent = 1;
};

}  // namespace services
