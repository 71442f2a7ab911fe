// PhysicsWorld: the rigid-body simulation of one Runtime (a FrameSystem). Each fixed step it takes in
// transforms moved by code, steps the bodies once, writes dynamic poses back, and then calls
// OnTriggerContact for every collider pair whose overlap began in that step.
//
// Attachment: PhysicsWorld::Of(runtime) makes the world on first use (colliders and bodies do so when
// they are enabled) and hands it to the runtime, which destroys it after its last object is gone.
//
// Trigger contacts: a pair of colliders, at least one a trigger and at least one moving with a rigid
// body, reports once when its overlap begins and again only after the two have separated for a step.
// The hook runs on the components of each collider's object and, when the collider belongs to a body
// on another (ancestor) object, on that object's components too. Pairs that begin in the same step
// are reported in the order in which their colliders joined the world (the earlier collider's side
// first), never from inside the simulation.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/math.h"
#include "engine/core/runtime.h"
#include "engine/physics/collider.h"

namespace engine {

class RigidBody;

namespace detail {
class WorldImpl;
}

/// What a ray cast hit.
struct RaycastHit {
  Vector3 point{0, 0, 0};
  /// Unit surface normal at the hit point, facing the ray.
  Vector3 normal{0, 0, 0};
  /// From the ray's origin to the hit point, in world units.
  float distance = 0;
  Collider* collider = nullptr;
  /// The rigid body the hit collider moves with, or nullptr.
  RigidBody* Rigidbody() const { return collider ? collider->AttachedRigidbody() : nullptr; }
};

class PhysicsWorld final : public FrameSystem {
 public:
  /// The world of a runtime, made and handed to it on first use.
  static PhysicsWorld& Of(Runtime& runtime);
  /// The world of a runtime if one has been made, else nullptr.
  static PhysicsWorld* Find(const Runtime& runtime);

  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// Acceleration of bodies that use gravity, world units per second squared; (0, -9.81, 0) at first.
  Vector3 Gravity() const;
  void SetGravity(const Vector3& gravity);

  /// The nearest non-trigger collider on a layer of `layerMask` along the ray, within maxDistance
  /// (world units; longer distances are cut to a million). Colliders that contain the origin are not
  /// hit, nor one whose surface the ray starts on and leaves; a zero direction or distance hits
  /// nothing. Sees transforms moved by code since the last step.
  bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit& hit,
               uint32_t layerMask = kDefaultRaycastLayers);

  /// Takes in transforms moved by code; steps and ray casts do this themselves.
  void SyncTransforms();

  /// Colliders and bodies currently in the world.
  int ColliderCount() const;
  int BodyCount() const;

  void PhysicsStep(float fixedDeltaTime) override;
  void OnObjectRemoved(SceneObject& object) override;

 private:
  friend class Collider;
  friend class RigidBody;
  explicit PhysicsWorld(Runtime& runtime);

  std::unique_ptr<detail::WorldImpl> impl_;
};

}  // namespace engine
