#pragma once
#include "engine/core/Behaviour.h"

namespace app {

// The routing scene's script: the consent scene "GDPR" until an answer to it is stored,
// the ads demo afterwards (whose button leads on to the game).
class loading : public engine::Cloneable<loading, engine::Behaviour> {
 public:
  static constexpr const char* kConsentScene = "GDPR";
  static constexpr const char* kAdsDemoScene = "AdsDemo";

  void Start() override;
};

}  // namespace app
