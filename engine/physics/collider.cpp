#include "engine/physics/collider.h"

#include <cmath>
#include <string>

#include "engine/core/assert.h"
#include "engine/core/scene_object.h"
#include "engine/physics/detail/bullet_world.h"
#include "engine/physics/field_check.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"

namespace engine {

Collider::~Collider() { Leave(); }

void Collider::OnEnable() { PhysicsWorld::Of(Owner().GetRuntime()).impl_->AddCollider(*this); }

void Collider::OnDisable() { Leave(); }

void Collider::OnDestroy() { Leave(); }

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
  ENGINE_ASSERT(detail::IsFinite(center), "Collider::SetCenter(): the centre is not finite");
  center_ = center;
  ShapeChanged();
}

void Collider::SetLayer(int layer) {
  ENGINE_ASSERT(layer >= 0 && layer < kLayerCount, "Collider::SetLayer(): the layer is outside 0..31");
  layer_ = layer;
}

RigidBody* Collider::AttachedRigidbody() const { return proxy_ && proxy_->body ? proxy_->body->body : nullptr; }

void Collider::ShapeChanged() {
  if (!proxy_) return;
  if (PhysicsWorld* world = PhysicsWorld::Find(Owner().GetRuntime())) world->impl_->ColliderChanged(*this);
}

Status Collider::Validate() const {
  detail::FieldCheck check(*this);
  CheckFields(check);
  return check.Result();
}

void Collider::CheckFields(detail::FieldCheck& check) const {
  if (!detail::IsFinite(center_)) check.Fail("center", "finite", detail::FormatVector(center_), "(0, 0, 0)");
  if (layer_ < 0 || layer_ >= kLayerCount) check.Fail("layer", "0 to 31", std::to_string(layer_), "0");
}

void Collider::RepairFields() {
  if (!detail::IsFinite(center_)) center_ = Vector3(0);
  if (layer_ < 0 || layer_ >= kLayerCount) layer_ = 0;
}

}  // namespace engine
