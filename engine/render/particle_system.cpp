/*
 * Emits, moves and retires particles on the CPU. Each frame Simulate() first ages and moves the
 * living ones, drops the expired, then runs the emission clock, which fires bursts and pays out
 * the steady rate through EmitOne(). Emitting and playing are separate states: emission can end
 * while the last particles live on, and playing ends once none are left.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/render/enabled_list.h"

namespace engine {
namespace {
constexpr float kPi = 3.14159265358979f;
}

ParticleSystem::~ParticleSystem() { EnabledList<ParticleSystem>::Remove(this); }

void ParticleSystem::OnEnable() {
  EnabledList<ParticleSystem>::Add(this);
  if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() { EnabledList<ParticleSystem>::Remove(this); }

void ParticleSystem::OnFrame() { Simulate(Time::deltaTime); }

float ParticleSystem::NextRandom() {
  // Zero means not seeded yet, so a seed changed after the first draw has no effect. The shifts
  // below would keep a zero state at zero forever, hence the `| 1u`.
  if (state_ == 0) {
    // Copies of one effect keep their seed but should not move in lockstep: mix in the object's id.
    state_ = (seed ^ (Owner().Id().index * 2654435761u)) | 1u;
  }
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  // The top 24 bits divided by 2^24 fit a float exactly and stay below 1.
  return static_cast<float>(state_ >> 8) / 16777216.0f;
}

void ParticleSystem::Play() {
  if (playing_ && emitting_) return;
  playing_ = true;
  emitting_ = true;
  cycleTime_ = 0;
  emissionDebt_ = 0;
  // Bursts fire for times after `from` up to and including `to`. Starting at -1 catches those at
  // time 0, and the next step, starting from 0, does not repeat them.
  FireBursts(-1, 0);
}

void ParticleSystem::Stop(bool clear) {
  emitting_ = false;
  if (clear) particles_.clear();
  // With particles still alive, Simulate() clears the flag later.
  if (particles_.empty()) playing_ = false;
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::FireBursts(float from, float to) {
  for (const ParticleBurst& burst : bursts)
    if (burst.time > from && burst.time <= to) Emit(burst.count);
}

void ParticleSystem::EmitOne() {
  // Particles beyond the limit are dropped, not queued for later.
  if (static_cast<int>(particles_.size()) >= maxParticles) return;
  Particle p;
  // A point in the emission sphere and a direction within the cone around `direction`.
  Vector3 offset(NextRandom() * 2 - 1, NextRandom() * 2 - 1, NextRandom() * 2 - 1);
  // Points in the cube's corners are pulled back onto the sphere.
  if (glm::length(offset) > 1) offset = glm::normalize(offset);
  offset *= shapeRadius;
  // The square root keeps directions from crowding around the axis: with a spread of 30 degrees, a
  // draw of 0.25 gives 15, not 7.5.
  const float theta = spreadAngle * kDegToRad * std::sqrt(NextRandom());
  const float phi = 2 * kPi * NextRandom();
  const Vector3 around(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
  const Vector3 axis = glm::length(direction) > 1e-6f ? glm::normalize(direction) : Vector3(0, 1, 0);
  const Vector3 localVelocity = glm::rotation(Vector3(0, 1, 0), axis) * around * startSpeed;
  if (worldSpace) {
    const Transform& t = GetTransform();
    p.position = t.TransformPoint(offset);
    // Velocity is only rotated, so the object's scale leaves the speed alone.
    p.velocity = t.Rotation() * localVelocity;
  } else {
    p.position = offset;
    p.velocity = localVelocity;
  }
  // Lifetimes vary from 0.8 to 1.2 times the setting; the floor keeps the age / lifetime divisions
  // valid.
  p.lifetime = std::max(startLifetime * (0.8f + 0.4f * NextRandom()), 1e-3f);
  p.spin = (NextRandom() * 2 - 1) * kPi;
  particles_.push_back(p);
}

void ParticleSystem::Simulate(float seconds) {
  if (seconds <= 0) return;
  // Most of a level's effects sit idle between their moments, and are visited every frame all the
  // same: with nothing alive and nothing to emit there is nothing to move, age or fire.
  if (!emitting_ && particles_.empty()) {
    playing_ = false;
    return;
  }
  const Vector3 gravity(0, -9.81f * gravityModifier, 0);
  for (Particle& p : particles_) {
    p.age += seconds;
    p.velocity += gravity * seconds;
    p.position += p.velocity * seconds;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  if (emitting_) {
    float from = cycleTime_;
    float to = cycleTime_ + seconds;
    const float cycle = std::max(duration, 1e-3f);
    emissionDebt_ += emissionRate * seconds;
    // One pass per cycle crossed. With a looping cycle of 1 s, going from 0.9 by 0.3 fires bursts
    // up to 1.0, then those from the start up to 0.2, where the clock stays. The minimum cycle
    // length lets the loop end.
    while (true) {
      FireBursts(from, std::min(to, cycle));
      if (to < cycle) break;
      if (!looping) {
        emitting_ = false;
        break;
      }
      // The next cycle begins: bursts at its very start fire too.
      to -= cycle;
      from = -1;
    }
    cycleTime_ = to;
    // The fraction carries over: 2.5 due emits 2 and leaves 0.5 for the next step.
    const int due = static_cast<int>(emissionDebt_);
    emissionDebt_ -= static_cast<float>(due);
    if (emitting_ || due > 0) Emit(due);
  }
  if (!emitting_ && particles_.empty()) playing_ = false;
}

Vector3 ParticleSystem::WorldPosition(const Particle& particle) const {
  // Local particles go through the object's present transform, so they follow it.
  return worldSpace ? particle.position : GetTransform().TransformPoint(particle.position);
}

float ParticleSystem::SizeOf(const Particle& particle) const {
  const float t = std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f);
  // Goes from startSize at birth to startSize * endSizeScale at death: 0.3 with a scale of 0.2 is
  // 0.18 halfway.
  return startSize * (1 + (endSizeScale - 1) * t);
}

Color ParticleSystem::ColorOf(const Particle& particle) const {
  const float t = std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f);
  return {startColor.r + (endColor.r - startColor.r) * t, startColor.g + (endColor.g - startColor.g) * t,
          startColor.b + (endColor.b - startColor.b) * t, startColor.a + (endColor.a - startColor.a) * t};
}

}  // namespace engine
