// CinemaScreenShaker: shakes the live virtual camera for a moment by raising the amplitude gain of its
// noise, and drops the gain back to 0 in one physics step when the shake time has run out.
#pragma once

#include "engine/core/ref.h"
#include "engine/vcam/camera_noise.h"
#include "engine/vcam/virtual_camera.h"
#include "game/core/singletons.h"

class CinemaScreenShaker : public SingletonBehaviour<CinemaScreenShaker> {
 public:
  /// Coefficients of the normal, light and hard shake.
  static constexpr float defaultConstCoeff = 1.0f;
  static constexpr float defaultConstLightCoeff = 0.5f;
  static constexpr float defaultConstHardCoeff = 2.0f;

  /// The camera whose noise is driven; empty: the rig's live camera at the first frame.
  engine::Ref<engine::VirtualCamera> virtualCamera;
  /// Scaled seconds left of the running shake.
  float shakeTime = 0;
  /// Amplitude gain of a shake of coefficient 1.
  float defaultImpulseShaker = 8;
  /// Scaled seconds every shake lasts.
  float defaultTimeShaker = 0.15f;

  /// Shakes the rig's live camera with gain defaultImpulseShaker x _coeffAmplitude for
  /// defaultTimeShaker; replaces a running shake. Nothing moves when that camera has no noise.
  void ShakeIt(float _coeffAmplitude);
  void ShakeItHard() { ShakeIt(defaultConstHardCoeff); }
  void ShakeItLight() { ShakeIt(defaultConstLightCoeff); }
  /// Shakes the present camera with this gain for `_time` scaled seconds.
  void Shake(float _intensity, float _time);
  /// Drives another camera's noise from now on.
  void SetNewCamera(engine::VirtualCamera* _camera);
  /// The noise being driven, or nullptr.
  engine::CameraNoise* ChannelPerlin() const { return channelPerlin.Get(); }

  template <class F>
  void DeclareFields(F& f) {
    f("virtualCamera", virtualCamera);
    f("shakeTime", shakeTime);
    f("defaultImpulseShaker", defaultImpulseShaker);
    f("defaultTimeShaker", defaultTimeShaker);
  }

 protected:
  /// Fetches the noise of virtualCamera, or of the rig's live camera when none is set.
  void InitStart() override;
  void OnPhysicsStep() override { ShakingScreen(); }
  /// Development shortcut: key S held shakes every frame (keyboards only).
  void OnFrame() override;

 private:
  void ShakingScreen();
  void FetchNoise();

  engine::Ref<engine::CameraNoise> channelPerlin;
};
