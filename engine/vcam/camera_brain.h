// CameraBrain: sits on the real camera (the main camera) and gives it the placement and lens of the
// live virtual camera, blending over a time when the live one changes. The camera system (VcamSystem)
// runs it at frame step 7, after the late-frame hooks, so targets moved there are filmed in the same
// frame.
#pragma once

#include <cstdint>

#include "engine/content/enum_names.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/vcam/camera_state.h"
#include "engine/vcam/virtual_camera.h"

namespace engine {

/// How the brain goes from one live camera to the next.
enum class BlendStyle : uint8_t { Cut, EaseInOut, Linear };
ENGINE_ENUM_NAMES(BlendStyle, Cut, EaseInOut, Linear)

class CameraBrain : public Component {
 public:
  ~CameraBrain() override;

  /// Seconds of a blend between live cameras (0: cut).
  float defaultBlendTime = 2;
  BlendStyle defaultBlendStyle = BlendStyle::EaseInOut;
  /// Blends run in real rather than scaled time.
  bool ignoreTimeScale = false;
  /// Whether the camera's field of view, orthographic size and clip planes follow the live camera.
  bool driveLens = true;

  /// The live virtual camera (the one blended to), or nullptr when no virtual camera is enabled.
  VirtualCamera* ActiveVirtualCamera() const { return live_.Get(); }
  /// True while going from one live camera to the next.
  bool IsBlending() const { return blending_; }
  /// Eased share of the running blend (1 when not blending).
  float BlendWeight() const;
  /// What the brain gave the camera last.
  const CameraState& Output() const { return output_; }
  /// The next live camera is cut to rather than blended to: one that belongs somewhere else (a new
  /// level's start) must not be reached by a swoop from where the camera was.
  void CutToNextLive() { cutToNext_ = true; }

  /// Picks the live camera, advances the blend and places the camera of this object. The camera
  /// system calls it after updating the virtual cameras.
  void UpdateBrain();

  template <class F>
  void DeclareFields(F& f) {
    f("defaultBlendTime", defaultBlendTime);
    f("defaultBlendStyle", defaultBlendStyle);
    f("ignoreTimeScale", ignoreTimeScale);
    f("driveLens", driveLens);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  VirtualCamera* ChooseLive() const;

  Ref<VirtualCamera> live_;
  Ref<VirtualCamera> from_;  // the camera blended from, while it is enabled
  CameraState fromState_;    // its state; frozen once it goes, or when a blend was cut short
  bool blending_ = false;
  float blendElapsed_ = 0;
  float blendDuration_ = 0;
  BlendStyle blendStyle_ = BlendStyle::EaseInOut;
  bool hasOutput_ = false;
  bool cutToNext_ = false;
  CameraState output_;
  KeptPlacement placement_;
};

}  // namespace engine
