// Registers everything the shipped content names: the engine's and the game's component classes,
// the art's models, and the art's skies, materials, meshes and clips; and installs the frame systems
// the game's frames run through.
#pragma once

#include <cstddef>

namespace engine {
class Runtime;
}

/// The heap room the executable and the benchmarks make at start-up (engine::ReserveHeap): the
/// longest level and everything before it are built within it.
inline constexpr std::size_t kLevelHeapRoom = std::size_t{24} << 20;

/// Call once before loading content; the executable, the tests of the shipped game and the
/// benchmarks all start from it, so that none of them can miss a class the levels use.
void RegisterShippedGame();

/// Installs the frame systems the shipped game runs with (UI events, virtual cameras, tweens, the
/// game's sound), in the order the executable has them; each is installed once, so calling it again
/// on the same runtime changes nothing. The executable, the tests of the shipped game and the
/// benchmarks all use it, so that a level plays through the same systems in each.
void InstallGameSystems(engine::Runtime& runtime);
