/*
 * Turns a camera's orthographic size, which is half the visible height, into full and half sizes:
 * size 5 with aspect 0.5 gives 10 high and 5 wide.
 */
#include "framework/CameraHelper.h"

#include "engine/render/Camera.h"

namespace framework {

void CameraHelper::SetMainCam(const engine::Camera* camera) {
  s_MainCam = camera;
  s_MainCamId = camera ? camera->GetInstanceID() : 0;
  s_MainCamHalfHeight = camera ? camera->orthographicSize() : 0.0f;
  s_MainCamHeight = 2.0f * s_MainCamHalfHeight;
  s_MainCamHalfWidth = camera ? camera->orthographicSize() * camera->aspect() : 0.0f;
  s_MainCamWidth = 2.0f * s_MainCamHalfWidth;
}

// The identity is tested first, since the stored pointer alone cannot show that its camera is
// gone.
const engine::Camera* CameraHelper::MainCam() {
  return s_MainCam && engine::Object::IsAlive(s_MainCamId) ? s_MainCam : nullptr;
}

float CameraHelper::GetCamHeight(const engine::Camera& cam) { return 2.0f * cam.orthographicSize(); }

float CameraHelper::GetCamWidth(const engine::Camera& cam) { return 2.0f * cam.orthographicSize() * cam.aspect(); }

}  // namespace framework
