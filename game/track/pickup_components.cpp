#include "engine/content/component_registry.h"
#include "game/track/interact_obj.h"
#include "game/track/track_components.h"

void RegisterPickupComponents() { ENGINE_REGISTER_COMPONENT(InteractObj); }
