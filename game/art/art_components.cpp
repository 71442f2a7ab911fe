/*
 * Hands each model component class to the component registry, the step that lets a scene file name
 * it. A further model class needs its own line here and its header above.
 */
#include "game/art/art_components.h"

#include "engine/content/component_registry.h"
#include "game/art/brick_wall_model.h"
#include "game/art/gate_model.h"
#include "game/art/hazard_model.h"
#include "game/art/humanoid_model.h"
#include "game/art/magnet_model.h"
#include "game/art/pickup_model.h"
#include "game/art/track_strip.h"

namespace art {

void RegisterArtComponents() {
  ENGINE_REGISTER_COMPONENT(HumanoidModel);
  ENGINE_REGISTER_COMPONENT(TrackStrip);
  ENGINE_REGISTER_COMPONENT(GateModel);
  ENGINE_REGISTER_COMPONENT(BrickWallModel);
  ENGINE_REGISTER_COMPONENT(PickupModel);
  ENGINE_REGISTER_COMPONENT(MagnetModel);
  ENGINE_REGISTER_COMPONENT(HazardModel);
}

}  // namespace art
