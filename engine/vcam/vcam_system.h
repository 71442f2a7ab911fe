// VcamSystem: the virtual camera system's frame work, at frame step 7 after the late-frame hooks:
// every enabled virtual camera of the runtime moves on, then every camera brain places its camera.
#pragma once

#include "engine/core/runtime.h"

namespace engine {

class VcamSystem final : public FrameSystem {
 public:
  /// The runtime's camera system, made and handed to the runtime on the first call (at start-up,
  /// outside the frames).
  static VcamSystem& Install(Runtime& runtime);
  explicit VcamSystem(Runtime& runtime) : runtime_(runtime) {}

  void AfterLateFrame() override;

 private:
  Runtime& runtime_;
};

}  // namespace engine
