// A magnet zone: a translucent violet disc on the ground marking where the pull starts, and a red
// horseshoe magnet with steel tips floating above its middle, its open end down.
#pragma once

#include <memory>

#include "engine/core/runtime.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace art {

struct MagnetLook {
  /// Radius of the disc on the ground.
  float zoneRadius = 1.6f;
  /// Height of the magnet's middle above the ground.
  float magnetHeight = 1.6f;
};

/// The horseshoe (about 0.9 wide and 0.9 high, centred on its origin) and the unit disc (radius 1,
/// flat on y = 0); made on first use.
std::shared_ptr<engine::Mesh> MagnetMesh();
std::shared_ptr<engine::Mesh> MagnetZoneMesh();
/// "Magnet" (lit, vertex colours) and "Magnet.Zone" (unlit, translucent violet).
std::shared_ptr<engine::Material> MagnetMaterial();
std::shared_ptr<engine::Material> MagnetZoneMaterial();

/// Builds "MagnetZone" with children "Zone" (the disc) and "Magnet" (the horseshoe).
engine::SceneObject& BuildMagnetZone(engine::Runtime& runtime, const MagnetLook& look = {},
                                     engine::Transform* parent = nullptr);

}  // namespace art
