// Hazards: the pieces the track's hurting, breaking and launching objects are made of. Each piece is
// drawn at its object's origin and takes its size from the object's scale (a unit piece), except the
// wardrobe, which has its own size; so a prefab lays out a wall of bricks or a bar of steel parts with
// colliders and bodies of the same scale.
#pragma once

#include <cstdint>

#include "engine/content/enum_names.h"
#include "engine/core/runtime.h"

namespace art {

enum class HazardPart : uint8_t {
  /// A unit rounded brick, dark or light.
  Brick,
  BrickLight,
  /// A unit box in red and white warning stripes along x (a spinning bar's arm).
  StripedBar,
  /// A unit box of dark steel.
  Steel,
  /// A unit cylinder of steel standing along y (a post).
  Post,
  /// A unit wedge rising along +z, orange with a yellow top (a jump pad's ramp).
  Ramp,
  /// A unit sphere that glows yellow (a lamp).
  ArcDot,
  /// A unit steel nozzle with a red band (a flame trap's burner).
  Nozzle,
  /// A unit charred lump (what lies in a flame trap's fire).
  Cinder,
  /// A wooden wardrobe 1.2 wide, 2 high and 0.6 deep, standing on y = 0 with its doors towards -z.
  Wardrobe,
  /// A unit rounded box that glows pale cyan, stretched along z into a dash of a jump pad's arc.
  PathDash,
};
ENGINE_ENUM_NAMES(HazardPart, Brick, BrickLight, StripedBar, Steel, Post, Ramp, ArcDot, Nozzle, Cinder, Wardrobe,
                  PathDash)

/// Builds the piece as a child "<Part> Look" of `parent` (or at the top of the active scene).
engine::SceneObject& BuildHazardPart(engine::Runtime& runtime, HazardPart part, engine::Transform* parent = nullptr);

}  // namespace art
