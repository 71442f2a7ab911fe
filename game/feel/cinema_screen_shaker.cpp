/*
 * Starting a shake sets the noise gain and a countdown; the physics step runs the countdown down
 * and then zeroes the gain. Only channelPerlin is driven, so every change of virtualCamera has to
 * be followed by FetchNoise. ShakeIt takes the rig's live camera anew each time, while Shake stays
 * with the noise already fetched.
 */
#include "game/feel/cinema_screen_shaker.h"

#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/feel/cameras_controller.h"

namespace {

engine::VirtualCamera* RigCamera() {
  CamerasController* rig = CamerasController::Instance();
  return rig ? rig->currentCamera() : nullptr;
}

}  // namespace

void CinemaScreenShaker::InitStart() {
  if (!virtualCamera) {
    // Taking the rig's camera and fetching its noise once, rather than asking again: with no live
    // camera either, asking again would never end.
    virtualCamera = engine::Ref<engine::VirtualCamera>(RigCamera());
    FetchNoise();
    engine::Log::Debug("CinemaScreenShaker InitStart virtualCamera==null");
    return;
  }
  FetchNoise();
}

void CinemaScreenShaker::FetchNoise() {
  engine::VirtualCamera* camera = virtualCamera.Get();
  channelPerlin = engine::Ref<engine::CameraNoise>(camera ? camera->Noise() : nullptr);
}

void CinemaScreenShaker::ShakeIt(float _coeffAmplitude) {
  virtualCamera = engine::Ref<engine::VirtualCamera>(RigCamera());
  // Called again to fetch the noise of the camera just assigned.
  InitStart();
  shakeTime = defaultTimeShaker;
  if (engine::CameraNoise* noise = channelPerlin.Get()) noise->amplitudeGain = defaultImpulseShaker * _coeffAmplitude;
}

void CinemaScreenShaker::Shake(float _intensity, float _time) {
  shakeTime = _time;
  if (engine::CameraNoise* noise = channelPerlin.Get()) noise->amplitudeGain = _intensity;
}

void CinemaScreenShaker::SetNewCamera(engine::VirtualCamera* _camera) {
  virtualCamera = engine::Ref<engine::VirtualCamera>(_camera);
  FetchNoise();
}

void CinemaScreenShaker::ShakingScreen() {
  engine::CameraNoise* noise = channelPerlin.Get();
  if (!noise) return;
  if (shakeTime > 0) shakeTime -= engine::Time::deltaTime;
  // Tested after the subtraction, so the step that uses up the time also ends the shake: 0.15 s in
  // steps of 0.02 s ends on the eighth.
  if (shakeTime <= 0) noise->amplitudeGain = 0;
}

void CinemaScreenShaker::OnFrame() {
  // Holding the key refills shakeTime each frame, so the countdown runs out only after release.
  if (!engine::Input::touchSupported && engine::Input::GetKey(engine::Key::S)) ShakeIt(defaultConstCoeff);
}
