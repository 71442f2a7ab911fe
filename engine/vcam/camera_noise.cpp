#include "engine/vcam/camera_noise.h"

#include <cmath>

namespace engine {

float PerlinNoise1D(float x, uint32_t seed) {
  auto gradient = [seed](int32_t i) {
    // A small integer hash (lowbias32) to a slope in [-1, 1].
    uint32_t h = static_cast<uint32_t>(i) * 0x9E3779B9u ^ seed * 0x85EBCA6Bu;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFF) * 2 - 1;
  };
  const float cell = std::floor(x);
  const int32_t i = static_cast<int32_t>(cell);
  const float f = x - cell;
  const float a = gradient(i) * f;
  const float b = gradient(i + 1) * (f - 1);
  const float fade = f * f * f * (f * (f * 6 - 15) + 10);
  // Two slopes meeting in the middle reach at most 0.5 apart from the lattice; doubled to [-1, 1].
  return 2 * (a + fade * (b - a));
}

void CameraNoise::Advance(float deltaTime) { time_ += static_cast<double>(deltaTime) * frequencyGain; }

NoiseSample CameraNoise::Sample() const {
  return {amplitudeGain, positionAmplitude, positionFrequency, rotationAmplitude, rotationFrequency, seed, time_};
}

Vector3 NoiseSample::Channels(const Vector3& amplitude, const Vector3& frequency, int first) const {
  Vector3 out;
  for (int axis = 0; axis < 3; ++axis) {
    // Each channel its own pattern; the phase is wrapped in double so that long runs keep precision.
    const uint32_t channelSeed = static_cast<uint32_t>(seed) * 6u + static_cast<uint32_t>(first + axis) + 1u;
    // Within one wrap the remainder is the value itself, exactly: fmod, costly, is left for the rest.
    const double scaled = time * frequency[axis];
    const double phase = std::fabs(scaled) < 65536.0 ? scaled : std::fmod(scaled, 65536.0);
    out[axis] = amplitude[axis] * amplitudeGain * PerlinNoise1D(static_cast<float>(phase), channelSeed);
  }
  return out;
}

Vector3 NoiseSample::PositionOffset() const { return Channels(positionAmplitude, positionFrequency, 0); }
Vector3 NoiseSample::RotationOffset() const { return Channels(rotationAmplitude, rotationFrequency, 3); }

}  // namespace engine
