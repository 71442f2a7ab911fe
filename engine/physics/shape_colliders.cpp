// The three collider shapes: their geometry and setters.
#include "engine/core/assert.h"
#include "engine/core/field_rules.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/sphere_collider.h"

namespace engine {
using field_rules::IsNonNegative;

// ---- BoxCollider ---------------------------------------------------------------------------------

void BoxCollider::SetSize(const Vector3& size) {
  // Zero passes the check, so a box with no extent along an axis is accepted.
  ENGINE_ASSERT(IsNonNegative(size), "BoxCollider::SetSize(): the size must be finite and not negative");
  size_ = size;
  // Comes after the store, so code that reads Shape() in response gets the new size. It is called
  // even when the value is the same as before.
  ShapeChanged();
}

// Builds a fresh description from the current field on each call. Only the kind and the size are
// filled in; the members for other shapes keep their defaults, so a reader must look at the kind
// first.
ColliderShape BoxCollider::Shape() const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Box;
  shape.size = size_;
  return shape;
}

// ---- SphereCollider ------------------------------------------------------------------------------

void SphereCollider::SetRadius(float radius) {
  ENGINE_ASSERT(IsNonNegative(radius), "SphereCollider::SetRadius(): the radius must be finite and not negative");
  radius_ = radius;
  ShapeChanged();
}

ColliderShape SphereCollider::Shape() const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Sphere;
  shape.radius = radius_;
  return shape;
}

// ---- CapsuleCollider -----------------------------------------------------------------------------

void CapsuleCollider::SetRadius(float radius) {
  ENGINE_ASSERT(IsNonNegative(radius), "CapsuleCollider::SetRadius(): the radius must be finite and not negative");
  radius_ = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  // The height is not compared with the radius here, so the two setters can be called in either
  // order.
  ENGINE_ASSERT(IsNonNegative(height), "CapsuleCollider::SetHeight(): the height must be finite and not negative");
  height_ = height;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
  // Both ends of the range are allowed: 0 and 2 pass, -1 and 3 do not.
  ENGINE_ASSERT(field_rules::InRange(direction, 0, 2),
                "CapsuleCollider::SetDirection(): the direction must be 0, 1 or 2");
  direction_ = direction;
  ShapeChanged();
}

ColliderShape CapsuleCollider::Shape() const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Capsule;
  shape.radius = radius_;
  shape.height = height_;
  shape.direction = direction_;
  return shape;
}

}  // namespace engine
