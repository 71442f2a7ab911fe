// ParticleSystem: short-lived camera-facing sprites (sparks, dust, confetti) emitted over time and in
// bursts from its object, simulated in scaled game time and drawn in one batch with every other
// particle system that uses the same blending.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/content/enum_names.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

enum class ParticleShape : uint8_t { SoftCircle, Circle, Square, Star };
ENGINE_ENUM_NAMES(ParticleShape, SoftCircle, Circle, Square, Star)

/// A number of particles emitted at once, `time` seconds into each cycle.
struct ParticleBurst {
  float time = 0;
  int count = 10;
  template <class F>
  void DeclareFields(F& f) {
    f("time", time);
    f("count", count);
  }
};

class ParticleSystem : public Component {
 public:
  ~ParticleSystem() override;

  /// Seconds of one cycle of emission.
  float duration = 1;
  /// Starts a new cycle at the end of each one (until Stop()).
  bool looping = false;
  /// Starts playing when enabled; game effects are played by code, so this is off by default.
  bool playOnAwake = false;
  /// Seconds each particle lives.
  float startLifetime = 0.8f;
  /// World units per second along the emission direction.
  float startSpeed = 4;
  /// Diameter in world units at birth; at death times endSizeScale.
  float startSize = 0.3f;
  float endSizeScale = 0.2f;
  Color startColor{1, 0.9f, 0.3f, 1};
  /// Colour at death (fades to it over the lifetime).
  Color endColor{1, 0.4f, 0.1f, 0};
  /// Multiples of (0, -9.81, 0) applied to the particles.
  float gravityModifier = 0;
  /// Particles per second while a cycle runs.
  float emissionRate = 0;
  std::vector<ParticleBurst> bursts;
  /// The most particles alive at once.
  int maxParticles = 200;
  /// Emission direction in the object's space, spread by up to spreadAngle degrees.
  Vector3 direction{0, 1, 0};
  float spreadAngle = 30;
  /// Particles start within this radius of the object.
  float shapeRadius = 0.1f;
  /// Particles stay where they were emitted when the object moves (false: they move with it).
  bool worldSpace = true;
  bool additive = false;
  ParticleShape shape = ParticleShape::SoftCircle;
  /// Seed of this system's own random sequence (effects never disturb the game's Random).
  uint32_t seed = 1;

  struct Particle {
    Vector3 position{0, 0, 0};
    Vector3 velocity{0, 0, 0};
    float age = 0;
    float lifetime = 1;
    float spin = 0;
  };

  /// Starts a cycle; a system that is already playing goes on undisturbed.
  void Play();
  /// Stops emitting; living particles fade out unless `clear` removes them at once.
  void Stop(bool clear = false);
  void Clear() { particles_.clear(); }
  /// Emits `count` particles now (also when not playing).
  void Emit(int count);
  /// Playing: emitting, or particles of the last cycle still alive.
  bool IsPlaying() const { return playing_; }
  bool IsEmitting() const { return emitting_; }
  int ParticleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& Particles() const { return particles_; }
  /// Advances by `seconds` (the frame hook does this with Time::deltaTime).
  void Simulate(float seconds);
  /// A particle's world position, size and colour at its present age.
  Vector3 WorldPosition(const Particle& particle) const;
  float SizeOf(const Particle& particle) const;
  Color ColorOf(const Particle& particle) const;

  template <class F>
  void DeclareFields(F& f) {
    f("duration", duration);
    f("looping", looping);
    f("playOnAwake", playOnAwake);
    f("startLifetime", startLifetime);
    f("startSpeed", startSpeed);
    f("startSize", startSize);
    f("endSizeScale", endSizeScale);
    f("startColor", startColor);
    f("endColor", endColor);
    f("gravityModifier", gravityModifier);
    f("emissionRate", emissionRate);
    f("bursts", bursts);
    f("maxParticles", maxParticles);
    f("direction", direction);
    f("spreadAngle", spreadAngle);
    f("shapeRadius", shapeRadius);
    f("worldSpace", worldSpace);
    f("additive", additive);
    f("shape", shape);
    f("seed", seed);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

 private:
  float NextRandom();  // [0, 1)
  void EmitOne();
  void FireBursts(float from, float to);

  std::vector<Particle> particles_;
  bool playing_ = false;
  bool emitting_ = false;
  float cycleTime_ = 0;
  float emissionDebt_ = 0;
  uint32_t state_ = 0;
};

}  // namespace engine
