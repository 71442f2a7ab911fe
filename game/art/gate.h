// A boost gate: two posts and a bar framing a tinted glass panel with its value written large
// ("+20", "-10"); blue for gates that help, red for gates that hurt. It faces -z, the way the runner
// comes from, and stands on y = 0 centred on its origin.
#pragma once

#include <string>

#include "engine/core/runtime.h"
#include "engine/render/material.h"

namespace art {

struct GateLook {
  float width = 2.6f;
  float height = 2.4f;
  bool positive = true;
  /// What the panel says.
  std::string label = "+20";
};

/// The frame material and the panel materials ("Gate.Frame", "Gate.Positive", "Gate.Negative").
std::shared_ptr<engine::Material> GateFrameMaterial();
std::shared_ptr<engine::Material> GatePanelMaterial(bool positive);

/// Builds "Gate" with children "PostL", "PostR", "Bar", "Panel" and "Label" (a WorldText).
engine::SceneObject& BuildGate(engine::Runtime& runtime, const GateLook& look = {},
                               engine::Transform* parent = nullptr);

}  // namespace art
