// VcamSystem: the virtual camera system's frame work, at frame step 7 after the late-frame hooks:
// every enabled virtual camera of the runtime moves on, then every camera brain places its camera.
#pragma once

#include <vector>

#include "engine/core/runtime.h"

namespace engine {

class CameraBrain;
class VirtualCamera;

class VcamSystem final : public FrameSystem {
 public:
  /// The runtime's camera system, made and handed to the runtime on the first call (at start-up,
  /// outside the frames).
  static VcamSystem& Install(Runtime& runtime);
  explicit VcamSystem(Runtime& runtime) : runtime_(runtime) {}

  void AfterLateFrame() override;

 private:
  Runtime& runtime_;
  // The enabled cameras and brains of the frame, copied so that the lists may change under the
  // updates; kept from frame to frame so that the copies need no new memory.
  std::vector<VirtualCamera*> cameras_;
  std::vector<CameraBrain*> brains_;
};

}  // namespace engine
