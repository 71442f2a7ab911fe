#include "game/feel/cameras_controller.h"

#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/vcam/camera_brain.h"

void CamerasController::Init() {
  // The real camera lives on from the level before, placed where that one ended (its bonus row, a
  // restart's spot on the track): blending from there would swoop across the new level.
  if (engine::Camera* camera = engine::Camera::Main())
    if (engine::CameraBrain* brain = camera->GetComponent<engine::CameraBrain>()) brain->CutToNextLive();
  TurnFollowCamera();
}

void CamerasController::TurnSomeCamera(engine::VirtualCamera* _camera) {
  for (const engine::Ref<engine::VirtualCamera>& camera : camerasList)
    if (engine::VirtualCamera* managed = camera.Get()) managed->priority = 0;
  current = engine::Ref<engine::VirtualCamera>(_camera);
  if (!_camera) return;
  _camera->priority = targetProirity;
  // A camera outside the list may share the live priority; the latest prioritised wins that tie.
  _camera->Prioritize();
}

void CamerasController::TurnToDeathCamera(engine::Transform* fallingBody) {
  engine::VirtualCamera* camera = deathCamera.Get();
  if (!camera) return;
  // The body is the character's, which a level's camera cannot name ahead: the character upgrade
  // picks which one runs.
  if (fallingBody) camera->lookAt = engine::Ref<engine::Transform>(fallingBody);
  TurnSomeCamera(camera);
}

void CamerasController::TurnJumpCameraAndResetFollow() {
  StartRoutine(ChangeWithDelay(jumpDownCamera, followCamera, 0.6f));
}

engine::Routine CamerasController::ChangeWithDelay(engine::Ref<engine::VirtualCamera> _camera1,
                                                   engine::Ref<engine::VirtualCamera> _camera2, float delaySec) {
  TurnSomeCamera(_camera1.Get());
  co_await engine::WaitSeconds(delaySec);
  TurnSomeCamera(_camera2.Get());
}
