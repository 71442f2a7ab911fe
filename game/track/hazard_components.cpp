/*
 * Passes the hazard family's classes to ENGINE_REGISTER_COMPONENT in a single call and keeps no
 * state of its own. The macro is given the class name itself, so adding a hazard takes both its
 * header above and a line in RegisterHazardComponents.
 */
#include "engine/content/component_registry.h"
#include "game/track/course_culling.h"
#include "game/track/custom_ragdoll.h"
#include "game/track/flameflower.h"
#include "game/track/jumping_node.h"
#include "game/track/npc_interact_obj.h"
#include "game/track/obstacle_rotate.h"
#include "game/track/obstacle_spin.h"
#include "game/track/track_components.h"
#include "game/track/track_gap.h"
#include "game/track/wall_interact.h"
#include "game/track/wardrobe.h"

void RegisterHazardComponents() {
  ENGINE_REGISTER_COMPONENT(CustomRagdoll);
  ENGINE_REGISTER_COMPONENT(WallInteract);
  ENGINE_REGISTER_COMPONENT(ObstacleRotate);
  ENGINE_REGISTER_COMPONENT(ObstacleSpin);
  ENGINE_REGISTER_COMPONENT(NpcInteractObj);
  ENGINE_REGISTER_COMPONENT(JumpingNode);
  ENGINE_REGISTER_COMPONENT(Flameflower);
  ENGINE_REGISTER_COMPONENT(Wardrobe);
  ENGINE_REGISTER_COMPONENT(TrackGap);
  ENGINE_REGISTER_COMPONENT(CourseCulling);
}
