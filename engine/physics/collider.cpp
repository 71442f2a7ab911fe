/*
 * Connects a collider's life cycle and setters to the physics world. The proxy pointer tells
 * whether the collider is in a world: without one, setters just store their value, and the world
 * reads it on joining.
 */
#include "engine/physics/collider.h"

#include <cmath>
#include <string>

#include "engine/core/assert.h"
#include "engine/core/field_rules.h"
#include "engine/core/scene_object.h"
#include "engine/physics/detail/bullet_world.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"

namespace engine {

Collider::~Collider() { Leave(); }

void Collider::OnEnable() { PhysicsWorld::Of(Owner().GetRuntime()).impl_->AddCollider(*this); }

void Collider::OnDisable() { Leave(); }

void Collider::OnDestroy() { Leave(); }

// Reached from disable, destroy and the destructor; repeats do nothing, since removal clears
// proxy_, as does the world's own destruction.
void Collider::Leave() {
  if (!proxy_) return;
  if (PhysicsWorld* world = PhysicsWorld::Find(Owner().GetRuntime())) world->impl_->RemoveCollider(*this);
}

void Collider::SetIsTrigger(bool isTrigger) {
  if (isTrigger_ == isTrigger) return;
  isTrigger_ = isTrigger;
  ShapeChanged();
}

void Collider::SetCenter(const Vector3& center) {
  ENGINE_ASSERT(field_rules::IsFinite(center), "Collider::SetCenter(): the centre is not finite");
  center_ = center;
  ShapeChanged();
}

void Collider::SetLayer(int layer) {
  ENGINE_ASSERT(field_rules::InRange(layer, 0, kLayerCount - 1), "Collider::SetLayer(): the layer is outside 0..31");
  // Needs no ShapeChanged(): ray casts read the layer from the collider each time.
  layer_ = layer;
}

RigidBody* Collider::AttachedRigidbody() const { return proxy_ && proxy_->body ? proxy_->body->body : nullptr; }

void Collider::ShapeChanged() {
  if (!proxy_) return;
  if (PhysicsWorld* world = PhysicsWorld::Find(Owner().GetRuntime())) world->impl_->ColliderChanged(*this);
}

}  // namespace engine
