// Registration of the track's interactive objects, split by family so that each family's file names
// only its own classes.
#pragma once

/// The interaction base, the friendly objects (gates, gems, magnets, coins) and the floating text.
void RegisterPickupComponents();
/// Ragdolls, walls, spinning bars, bystanders, jump pads, flame traps, hiding places, gaps, and the
/// course's culling of what the runner has passed.
void RegisterHazardComponents();
