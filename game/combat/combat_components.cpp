#include "game/combat/combat_components.h"

#include "engine/content/component_registry.h"
#include "game/combat/character.h"

void RegisterCombatComponents() { ENGINE_REGISTER_COMPONENT(Character); }
