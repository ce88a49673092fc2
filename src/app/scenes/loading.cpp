#include "services/loading.h"

#include "engine/core/SceneManager.h"
#include "engine/io/PreferenceStore.h"
#include "services/GDPR.h"

namespace services {

void loading::Start() {
  if (engine::PreferenceStore::Default().GetInt(GDPR::kResultKey, 0) != 0) {
    engine::SceneManager::LoadScene(kAdsDemoScene);
  } else {
    engine::SceneManager::LoadScene(kConsentScene);
  }
}

}  // namespace services
