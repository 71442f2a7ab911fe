// Registration of the player folder's component classes for scene files.
#pragma once

/// Touch input, the movement bodies and jump ways, the legs, the characters and the player controller.
void RegisterPlayerComponents();
