#include "engine/render/render_components.h"

#include "engine/content/component_registry.h"
#include "engine/render/art/brick_wall_model.h"
#include "engine/render/art/gate_model.h"
#include "engine/render/art/hazard_model.h"
#include "engine/render/art/humanoid_model.h"
#include "engine/render/art/magnet_model.h"
#include "engine/render/art/pickup_model.h"
#include "engine/render/art/track_strip.h"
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
  ENGINE_REGISTER_COMPONENT(SceneEnvironment);
  ENGINE_REGISTER_COMPONENT(HumanoidModel);
  ENGINE_REGISTER_COMPONENT(TrackStrip);
  ENGINE_REGISTER_COMPONENT(GateModel);
  ENGINE_REGISTER_COMPONENT(BrickWallModel);
  ENGINE_REGISTER_COMPONENT(PickupModel);
  ENGINE_REGISTER_COMPONENT(MagnetModel);
  ENGINE_REGISTER_COMPONENT(HazardModel);
}

}  // namespace engine
