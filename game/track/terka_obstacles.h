// TerkaObstacles: a grater-like decoration beside the track; it reacts to the runner with the base
// effects only.
#pragma once

#include "game/track/interact_obj.h"

class TerkaObstacles : public InteractObj {};
