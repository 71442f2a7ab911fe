#include "engine/content/component_registry.h"
#include "game/track/track_components.h"

void RegisterPickupComponents() {}
