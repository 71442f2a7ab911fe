// Random: the game's one source of random numbers, process-wide and seedable. The generator is our own
// xorshift128, so a seed gives the same sequence on every platform and standard library (replays rely
// on it).
#pragma once

#include <cstdint>

#include "engine/core/math.h"

namespace engine {

/// A sequence of its own with the same generator, for draws that must leave the game's one source
/// alone (a level's cosmetic draws, so that adding one does not reshuffle every later draw).
class RandomStream {
 public:
  explicit RandomStream(uint32_t seed = 0) { Seed(seed); }

  /// Restarts the sequence from a seed.
  void Seed(uint32_t seed);
  /// As Random::Range, Random::Value, from this sequence.
  int Range(int minInclusive, int maxExclusive);
  float Range(float min, float max);
  float Value();
  uint32_t Next();

 private:
  uint32_t x_ = 0, y_ = 0, z_ = 0, w_ = 0;
};

class Random {
 public:
  Random() = delete;

  /// Restarts the sequence from a seed. Until the first call the source runs as if seeded with 0.
  static void InitState(uint32_t seed);
  /// The seed of the latest InitState (0 before the first): streams of their own start from it.
  static uint32_t Seed();

  /// An int in [minInclusive, maxExclusive); minInclusive when maxExclusive <= minInclusive.
  static int Range(int minInclusive, int maxExclusive);
  /// A float in [min, max], both ends included; also for max < min (then in [max, min]).
  static float Range(float min, float max);
  /// A float in [0, 1], both ends included.
  static float Value();

  /// A point inside the sphere of radius 1 (uniform over its volume).
  static Vector3 InsideUnitSphere();
  /// A point on the sphere of radius 1 (uniform over its surface).
  static Vector3 OnUnitSphere();
  /// A point inside the circle of radius 1 (uniform over its area).
  static Vector2 InsideUnitCircle();

 private:
  static uint32_t Next();
};

}  // namespace engine
