// The track strip the runner runs along: a raised platform from z = 0 forward to z = length, centred
// on x = 0 with its surface at y = 0, in light alternating tiles, with candy-striped borders on both
// sides that mark how far the runner may steer.
#pragma once

#include "engine/core/math.h"
#include "engine/core/runtime.h"
#include "engine/render/material.h"

namespace art {

struct TrackLook {
  float length = 120;
  /// Between the inner faces of the borders.
  float width = 6;
  /// Length of one tile of the surface.
  float tileLength = 3;
  float thickness = 0.6f;
  float borderWidth = 0.35f;
  float borderHeight = 0.45f;
  engine::Color surfaceA{0.96f, 0.93f, 0.88f};
  engine::Color surfaceB{0.86f, 0.83f, 0.80f};
  engine::Color side{0.55f, 0.50f, 0.62f};
  engine::Color borderA{1.00f, 0.42f, 0.66f};
  engine::Color borderB{0.97f, 0.97f, 0.97f};

  friend bool operator==(const TrackLook&, const TrackLook&) = default;
};

/// The material of the surface and the borders (vertex colours, lit), "Track".
std::shared_ptr<engine::Material> TrackMaterial();

/// Builds the track as one object ("Track") with two children: "Surface" and "Borders".
engine::SceneObject& BuildTrack(engine::Runtime& runtime, const TrackLook& look = {},
                                engine::Transform* parent = nullptr);

}  // namespace art
