#include "game/game_components.h"

#include "engine/anim/animator.h"
#include "engine/content/component_registry.h"
#include "game/combat/character.h"
#include "game/core/custom_levels_provider.h"
#include "game/core/custom_utility.h"
#include "game/core/game_c.h"
#include "game/core/levels_controller.h"
#include "game/core/prefab_levels_provider.h"
#include "game/core/save_load_system.h"
#include "game/core/scene_levels_provider.h"
#include "game/feel/taptic.h"
#include "game/player/jumping_way.h"
#include "game/player/moving_object_positions.h"
#include "game/player/moving_velocity_object.h"
#include "game/track/custom_ragdoll.h"

void RegisterGameComponents() {
  ENGINE_REGISTER_COMPONENT(GameC);
  ENGINE_REGISTER_COMPONENT(LevelsController);
  ENGINE_REGISTER_COMPONENT(SceneLevelsProvider);
  ENGINE_REGISTER_COMPONENT(PrefabLevelsProvider);
  ENGINE_REGISTER_COMPONENT(CustomLevelsProvider);
  ENGINE_REGISTER_COMPONENT(SaveLoadSystem);
  ENGINE_REGISTER_COMPONENT(CustomUtility);
  ENGINE_REGISTER_COMPONENT(Taptic);
  ENGINE_REGISTER_COMPONENT(engine::Animator);
  ENGINE_REGISTER_COMPONENT(MovingObjectPositions);
  ENGINE_REGISTER_COMPONENT(MovingVelocityObject);
  ENGINE_REGISTER_COMPONENT(JumpingWay);
  ENGINE_REGISTER_COMPONENT(CustomRagdoll);
  ENGINE_REGISTER_COMPONENT(Character);
}
