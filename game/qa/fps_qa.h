// FPSqa: the frame rate of the last frame (1 / its scaled duration) drawn with the immediate-mode
// GUI in the top-left corner, for a tester's quick look without a label in the scene.
#pragma once

#include <string>

#include "engine/core/component.h"

class FPSqa : public engine::Component {
 public:
  /// "FPS = 60.0": one decimal; a frame without scaled time (a frozen clock) reads "FPS = inf".
  static std::string Label(float scaledFrameSeconds);

 protected:
  void OnGui() override;
};
