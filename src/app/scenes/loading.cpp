/*
 * Picks the next scene from the stored consent result; a missing result reads as 0, so it leads to
 * the consent scene.
 */
#include "app/scenes/loading.h"

#include "app/scenes/GDPR.h"
#include "engine/core/SceneManager.h"
#include "engine/io/PreferenceStore.h"

namespace app {

void loading::Start() {
  if (engine::PreferenceStore::Default().GetInt(GDPR::kResultKey, 0) != 0) {
    engine::SceneManager::LoadScene(kAdsDemoScene);
  } else {
    engine::SceneManager::LoadScene(kConsentScene);
  }
}

}  // namespace app
