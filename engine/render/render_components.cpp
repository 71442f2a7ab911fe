/*
 * Hands the render layer's component classes to the component registry, one macro line per class.
 * A further component that scene files should be able to name needs its header included above and
 * its own line in the function.
 */
#include "engine/render/render_components.h"

#include "engine/content/component_registry.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/scene_environment.h"
#include "engine/render/skinned_mesh.h"
#include "engine/render/world_text.h"

namespace engine {

void RegisterRenderComponents() {
  ENGINE_REGISTER_COMPONENT(Camera);
  ENGINE_REGISTER_COMPONENT(Light);
  ENGINE_REGISTER_COMPONENT(MeshRenderer);
  ENGINE_REGISTER_COMPONENT(SkinnedMesh);
  ENGINE_REGISTER_COMPONENT(ParticleSystem);
  ENGINE_REGISTER_COMPONENT(WorldText);
  ENGINE_REGISTER_COMPONENT(BlobShadow);
  ENGINE_REGISTER_COMPONENT(SceneEnvironment);
}

}  // namespace engine
