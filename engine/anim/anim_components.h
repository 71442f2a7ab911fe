// Registers the animation components for scene files: Animator and FkOffset.
#pragma once

namespace engine {

/// Registers the animation component classes under their code names (once, before loading content).
void RegisterAnimComponents();

}  // namespace engine
