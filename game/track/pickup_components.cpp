/*
 * Makes the pickup family known to the engine's component registry, one macro line per class, in a
 * single function that start-up code can call without naming the classes.
 */
#include "engine/content/component_registry.h"
#include "game/track/activate_on_use.h"
#include "game/track/boost_gate_label.h"
#include "game/track/boost_legs_obj.h"
#include "game/track/coin_move.h"
#include "game/track/diamond_pick.h"
#include "game/track/interact_obj.h"
#include "game/track/magnet_interact_obj.h"
#include "game/track/obstacle.h"
#include "game/track/terka_obstacles.h"
#include "game/track/text_effect.h"
#include "game/track/track_components.h"

// A class added to this family needs its header above and a line here; hazards go through
// RegisterHazardComponents.
void RegisterPickupComponents() {
  ENGINE_REGISTER_COMPONENT(InteractObj);
  ENGINE_REGISTER_COMPONENT(Obstacle);
  ENGINE_REGISTER_COMPONENT(TerkaObstacles);
  ENGINE_REGISTER_COMPONENT(BoostLegsObj);
  ENGINE_REGISTER_COMPONENT(TextEffect);
  ENGINE_REGISTER_COMPONENT(DiamondPick);
  ENGINE_REGISTER_COMPONENT(MagnetInteractObj);
  ENGINE_REGISTER_COMPONENT(CoinMove);
  ENGINE_REGISTER_COMPONENT(ActivateOnUse);
  ENGINE_REGISTER_COMPONENT(BoostGateLabel);
}
