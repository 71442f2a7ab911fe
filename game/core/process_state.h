// The game's process-wide state (registered singletons, the level number the labels share, the
// haptics limiter, upgrade coefficients, the reward multiplier) put back as a fresh process has it,
// together with the engine's, so that test runs one after another do not see each other's leftovers.
#pragma once

/// Resets the game's static state, then the engine's (engine::ResetProcessState()). Between runs only.
void ResetGameProcessState();
