// Registers everything the shipped content names: the engine's and the game's component classes,
// the art's models, and the art's skies, materials, meshes and clips.
#pragma once

/// Call once before loading content; the executable, the tests of the shipped game and the
/// benchmarks all start from it, so that none of them can miss a class the levels use.
void RegisterShippedGame();
