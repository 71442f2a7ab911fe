// CameraNoise: a hand-held or shaking look for a virtual camera: smooth (Perlin) noise on each axis of
// its position and rotation, scaled by an amplitude gain and sped up by a frequency gain. Shakes set
// the amplitude gain for a moment and back to 0.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

/// The noise's settings and phase at one moment, kept by value: the offsets it gives are those the
/// noise gave then, whatever happens to the noise since.
struct NoiseSample {
  float amplitudeGain = 0;
  Vector3 positionAmplitude{0, 0, 0};
  Vector3 positionFrequency{0, 0, 0};
  Vector3 rotationAmplitude{0, 0, 0};
  Vector3 rotationFrequency{0, 0, 0};
  int seed = 0;
  double time = 0;

  /// As CameraNoise::PositionOffset() and RotationOffset() at that moment.
  Vector3 PositionOffset() const;
  Vector3 RotationOffset() const;

 private:
  Vector3 Channels(const Vector3& amplitude, const Vector3& frequency, int first) const;
};

class CameraNoise : public Component {
 public:
  /// Multiplies every channel's amplitude (0: still).
  float amplitudeGain = 1;
  /// Multiplies every channel's frequency (how fast the noise moves).
  float frequencyGain = 1;
  /// Largest offset along the camera's own x, y, z axes, in world units, and its frequency in Hz.
  Vector3 positionAmplitude{0.02f, 0.02f, 0};
  Vector3 positionFrequency{11, 13, 0};
  /// Largest turn about the camera's own x, y, z axes, in degrees, and its frequency in Hz.
  Vector3 rotationAmplitude{0.3f, 0.3f, 0.15f};
  Vector3 rotationFrequency{9, 10.5f, 7.5f};
  /// Picks another noise pattern; two cameras with the same seed shake alike.
  int seed = 0;

  /// Moves the noise on by `deltaTime` seconds (times the frequency gain).
  void Advance(float deltaTime);
  /// The offset now: a position along the camera's axes, and a rotation in Euler degrees.
  Vector3 PositionOffset() const { return Sample().PositionOffset(); }
  Vector3 RotationOffset() const { return Sample().RotationOffset(); }
  /// The settings and phase now, to work the offsets out later.
  NoiseSample Sample() const;

  template <class F>
  void DeclareFields(F& f) {
    f("amplitudeGain", amplitudeGain);
    f("frequencyGain", frequencyGain);
    f("positionAmplitude", positionAmplitude);
    f("positionFrequency", positionFrequency);
    f("rotationAmplitude", rotationAmplitude);
    f("rotationFrequency", rotationFrequency);
    f("seed", seed);
  }

 private:
  double time_ = 0;
};

/// Smooth noise in [-1, 1] along a line: 0 at whole numbers, a new random slope at each of them.
float PerlinNoise1D(float x, uint32_t seed);

}  // namespace engine
