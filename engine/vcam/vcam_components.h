// Registers the virtual camera components for scene files: VirtualCamera, CameraNoise, CameraBrain.
#pragma once

namespace engine {

/// Registers the virtual camera component classes under their code names (once, before loading content).
void RegisterVcamComponents();

}  // namespace engine
