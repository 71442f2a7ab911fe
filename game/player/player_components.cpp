/*
 * Enters the player folder's component classes in the engine's component registry, one macro line
 * per class.
 */
#include "game/player/player_components.h"

#include "engine/content/component_registry.h"
#include "game/player/character_player.h"
#include "game/player/characters_player_controller.h"
#include "game/player/custom_override_animator.h"
#include "game/player/input_system.h"
#include "game/player/jumping_way.h"
#include "game/player/legs_shape_controller.h"
#include "game/player/moving_object_positions.h"
#include "game/player/moving_velocity_object.h"
#include "game/player/player_controller.h"
#include "game/player/roaming_character.h"

// A component class added to this folder needs two things here: its header among the includes,
// because the macro names the class, and a line of its own, because scene files can only use
// classes that were registered.
void RegisterPlayerComponents() {
  ENGINE_REGISTER_COMPONENT(MovingObjectPositions);
  ENGINE_REGISTER_COMPONENT(MovingVelocityObject);
  ENGINE_REGISTER_COMPONENT(JumpingWay);
  ENGINE_REGISTER_COMPONENT(InputSystem);
  ENGINE_REGISTER_COMPONENT(LegsShapeController);
  ENGINE_REGISTER_COMPONENT(CharacterPlayer);
  ENGINE_REGISTER_COMPONENT(CharactersPlayerController);
  ENGINE_REGISTER_COMPONENT(RoamingCharacter);
  ENGINE_REGISTER_COMPONENT(CustomOverrideAnimator);
  ENGINE_REGISTER_COMPONENT(PlayerController);
}
