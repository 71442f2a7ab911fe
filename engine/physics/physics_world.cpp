/*
 * Ties one simulation to a runtime and forwards the work to detail::WorldImpl, which keeps
 * Bullet's types out of the public header. Of looks for an existing world before making one, while
 * Find makes none. Raycast also converts the result from Bullet's vectors.
 */
#include "engine/physics/physics_world.h"

#include "engine/physics/detail/bullet_world.h"

namespace engine {

PhysicsWorld& PhysicsWorld::Of(Runtime& runtime) {
  if (PhysicsWorld* world = runtime.FindSystem<PhysicsWorld>()) return *world;
  // The constructor is private, so std::make_unique cannot call it. The runtime takes ownership,
  // and the reference stays usable for as long as the runtime keeps the system.
  return static_cast<PhysicsWorld&>(runtime.AdoptSystem(std::unique_ptr<PhysicsWorld>(new PhysicsWorld(runtime))));
}

PhysicsWorld* PhysicsWorld::Find(const Runtime& runtime) { return runtime.FindSystem<PhysicsWorld>(); }

PhysicsWorld::PhysicsWorld(Runtime& runtime) : impl_(std::make_unique<detail::WorldImpl>(runtime)) {}

// Defined here because deleting impl_ needs the complete WorldImpl type.
PhysicsWorld::~PhysicsWorld() = default;

Vector3 PhysicsWorld::Gravity() const { return impl_->Gravity(); }

void PhysicsWorld::SetGravity(const Vector3& gravity) { impl_->SetGravity(gravity); }

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit& hit,
                           uint32_t layerMask) {
  detail::RaycastResult result;
  // On a miss the caller's hit is left as it was.
  if (!impl_->Raycast(origin, direction, maxDistance, result, layerMask)) return false;
  hit.point = detail::FromBt(result.point);
  hit.normal = detail::FromBt(result.normal);
  hit.distance = result.distance;
  hit.collider = result.proxy->collider;
  return true;
}

void PhysicsWorld::SyncTransforms() { impl_->SyncTransforms(); }

int PhysicsWorld::ColliderCount() const { return impl_->ColliderCount(); }

int PhysicsWorld::BodyCount() const { return impl_->BodyCount(); }

void PhysicsWorld::PhysicsStep(float fixedDeltaTime) { impl_->Step(fixedDeltaTime); }

void PhysicsWorld::OnObjectRemoved(SceneObject& object) { impl_->ObjectRemoved(object); }

}  // namespace engine
