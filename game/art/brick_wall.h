// A wall of bricks standing on y = 0, centred on its origin across x and facing -z. Every brick is
// its own object (so a hit can throw them apart), and all bricks share one mesh and two materials,
// so any number of walls draws in two instanced calls.
#pragma once

#include "engine/core/math.h"
#include "engine/core/runtime.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace art {

struct BrickWallLook {
  int rows = 6;
  int columns = 6;
  /// One brick's size; rows alternate by half a brick, as laid bricks do.
  engine::Vector3 brick{0.7f, 0.34f, 0.36f};
  /// Gap between bricks.
  float mortar = 0.03f;
};

/// The shared brick mesh (a unit rounded box) and the two brick materials ("Brick", "Brick.Light").
std::shared_ptr<engine::Mesh> BrickMesh();
std::shared_ptr<engine::Material> BrickMaterial(bool light);

/// Builds "BrickWall" with the bricks as children "Brick r.c" (row from the bottom, column from the left).
engine::SceneObject& BuildBrickWall(engine::Runtime& runtime, const BrickWallLook& look = {},
                                    engine::Transform* parent = nullptr);

}  // namespace art
