#pragma once
#include <cstdint>

namespace engine {
class Camera;
}

namespace framework {

// The main camera and its visible size in world units, taken once when the hub wakes.
// The sizes are not followed afterwards: a later change of the camera or of the screen
// shows only after the next SetMainCam.
class CameraHelper {
 public:
  // Without a camera the sizes read 0.
  static void SetMainCam(const engine::Camera* camera);

  // nullptr once that camera has been destroyed (the sizes stay as they were taken).
  static const engine::Camera* MainCam();
  static float MainCamHeight() { return s_MainCamHeight; }
  static float MainCamHalfHeight() { return s_MainCamHalfHeight; }
  static float MainCamWidth() { return s_MainCamWidth; }
  static float MainCamHalfWidth() { return s_MainCamHalfWidth; }

  static float GetCamHeight(const engine::Camera& cam);
  static float GetCamWidth(const engine::Camera& cam);

 private:
  static inline const engine::Camera* s_MainCam = nullptr;
  static inline std::int32_t s_MainCamId = 0;
  static inline float s_MainCamHeight = 0.0f;
  static inline float s_MainCamHalfHeight = 0.0f;
  static inline float s_MainCamWidth = 0.0f;
  static inline float s_MainCamHalfWidth = 0.0f;
};

}  // namespace framework
