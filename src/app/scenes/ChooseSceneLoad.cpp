/*
 * Start only launches the coroutine and returns; the scene change comes when it resumes after
 * kLoadDelay has passed.
 */
#include "app/scenes/ChooseSceneLoad.h"

#include "engine/core/SceneManager.h"

namespace app {

void ChooseSceneLoad::Start() { StartRoutine(IE_LoadScene(kGameSceneIndex)); }

engine::Routine ChooseSceneLoad::IE_LoadScene(int sceneIndex) {
  co_await engine::WaitForSecondsRealtime{kLoadDelay};
  engine::SceneManager::LoadScene(sceneIndex);
}

}  // namespace app
