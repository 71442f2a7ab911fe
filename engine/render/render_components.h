// Registers the render components for scene files: Camera, Light, MeshRenderer, SkinnedMesh,
// ParticleSystem, WorldText, SceneEnvironment, and the art models (HumanoidModel, TrackStrip,
// GateModel, BrickWallModel, PickupModel).
#pragma once

namespace engine {

/// Registers the render component classes under their code names (once, before loading content).
void RegisterRenderComponents();

}  // namespace engine
