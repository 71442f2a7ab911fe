// The track strip the runner runs along: a raised platform from z = 0 forward to z = length, centred
// on x = 0 with its surface at y = 0, in light alternating tiles, with candy-striped borders on both
// sides that mark how far the runner may steer.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/core/runtime.h"
#include "engine/render/material.h"

namespace art {

/// A stretch of the track with no floor, in the track's own space: x across, z along from its start.
/// A hole that reaches a side of the surface cuts that side's border and wall as well.
struct TrackHole {
  float x0 = 0, x1 = 0, z0 = 0, z1 = 0;

  friend bool operator==(const TrackHole&, const TrackHole&) = default;
};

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
  /// Where the surface is cut open (gaps); none by default.
  std::vector<TrackHole> holes;

  friend bool operator==(const TrackLook&, const TrackLook&) = default;
};

/// The material of the surface and the borders (vertex colours, lit), "Track".
std::shared_ptr<engine::Material> TrackMaterial();

/// Builds the track as one object ("Track") with two children: "Surface" and "Borders".
engine::SceneObject& BuildTrack(engine::Runtime& runtime, const TrackLook& look = {},
                                engine::Transform* parent = nullptr);

/// Gives a track made by BuildTrack the meshes of `look` (its holes cut, say); a track object without
/// the two parts is left alone.
void ReshapeTrack(engine::SceneObject& track, const TrackLook& look);

/// The pit under a gap: dark walls going down `depth` from the surface all round the hole, a floor
/// far below, and a striped rim on the surface before and after it that reads from afar. The hole is
/// `width` across and `length` along, centred on the object; a side that lies on a border of the
/// track (`openLeft`, `openRight`) reaches out under the cut border and gets no rim.
struct PitLook {
  float width = 3;
  float length = 6;
  float depth = 7;
  /// How far the rim's stripes reach onto the surface before and after the hole.
  float rimDepth = 0.35f;
  bool openLeft = false;
  bool openRight = false;
  /// Past the surface's edge to the outside of a border (what an open side reaches out to).
  float borderWidth = 0.35f;
  engine::Color wallTop{0.30f, 0.26f, 0.36f};
  engine::Color wallBottom{0.03f, 0.02f, 0.05f};
  engine::Color rimA{1.00f, 0.78f, 0.10f};
  engine::Color rimB{0.16f, 0.14f, 0.18f};

  friend bool operator==(const PitLook&, const PitLook&) = default;
};

/// Builds the pit as one object ("Pit") under `parent`, drawn with the track's material.
engine::SceneObject& BuildPit(engine::Runtime& runtime, const PitLook& look, engine::Transform* parent);

}  // namespace art
