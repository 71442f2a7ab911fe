// Pickups: a faceted gem and a gold coin, each centred on its origin, standing upright so that the
// camera behind the runner sees their faces.
#pragma once

#include <memory>

#include "engine/core/runtime.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace art {

/// The shared meshes (made on first use).
std::shared_ptr<engine::Mesh> GemMesh();
std::shared_ptr<engine::Mesh> CoinMesh();

/// Their materials ("Gem", "Coin"): lit, with a little glow.
std::shared_ptr<engine::Material> GemMaterial();
std::shared_ptr<engine::Material> CoinMaterial();

/// "Gem": a cyan faceted gem about 0.6 units tall.
engine::SceneObject& BuildGem(engine::Runtime& runtime, engine::Transform* parent = nullptr);
/// "Coin": a gold coin 0.6 units across, its faces towards -z and +z.
engine::SceneObject& BuildCoin(engine::Runtime& runtime, engine::Transform* parent = nullptr);

}  // namespace art
