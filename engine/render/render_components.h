// Registers the render components for scene files: Camera, Light, MeshRenderer, SkinnedMesh,
// ParticleSystem, WorldText and SceneEnvironment.
#pragma once

namespace engine {

/// Registers the render component classes under their code names (once, before loading content).
void RegisterRenderComponents();

}  // namespace engine
