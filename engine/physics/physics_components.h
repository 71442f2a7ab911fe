// Registers the physics components under their code names, so that scene files can name them.
#pragma once

namespace engine {
/// Call once before loading content.
void RegisterPhysicsComponents();
}  // namespace engine
