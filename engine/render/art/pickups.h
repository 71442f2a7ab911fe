// Pickups: a faceted gem and a gold coin, each centred on its origin, standing upright so that the
// camera behind the runner sees their faces.
#pragma once

#include <memory>

#include "engine/core/runtime.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {

/// The shared meshes (made on first use).
std::shared_ptr<Mesh> GemMesh();
std::shared_ptr<Mesh> CoinMesh();

/// Their materials ("Gem", "Coin"): lit, with a little glow.
std::shared_ptr<Material> GemMaterial();
std::shared_ptr<Material> CoinMaterial();

/// "Gem": a cyan faceted gem about 0.6 units tall.
SceneObject& BuildGem(Runtime& runtime, Transform* parent = nullptr);
/// "Coin": a gold coin 0.6 units across, its faces towards -z and +z.
SceneObject& BuildCoin(Runtime& runtime, Transform* parent = nullptr);

}  // namespace engine
