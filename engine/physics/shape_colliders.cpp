// The three collider shapes: their geometry, setters and checks.
#include <cmath>
#include <string>

#include "engine/core/assert.h"
#include "engine/core/text.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/field_check.h"
#include "engine/physics/sphere_collider.h"

namespace engine {
namespace {
bool IsLength(float value) { return std::isfinite(value) && value >= 0; }
}  // namespace

// ---- BoxCollider ---------------------------------------------------------------------------------

void BoxCollider::SetSize(const Vector3& size) {
  ENGINE_ASSERT(IsLength(size.x) && IsLength(size.y) && IsLength(size.z),
                "BoxCollider::SetSize(): the size must be finite and not negative");
  size_ = size;
  ShapeChanged();
}

ColliderShape BoxCollider::Shape() const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Box;
  shape.size = size_;
  return shape;
}

void BoxCollider::CheckFields(detail::FieldCheck& check) const {
  Collider::CheckFields(check);
  if (!IsLength(size_.x) || !IsLength(size_.y) || !IsLength(size_.z))
    check.Fail("size", "finite and not negative", detail::FormatVector(size_), "(1, 1, 1)");
}

void BoxCollider::RepairFields() {
  Collider::RepairFields();
  if (!IsLength(size_.x) || !IsLength(size_.y) || !IsLength(size_.z)) size_ = Vector3(1);
}

// ---- SphereCollider ------------------------------------------------------------------------------

void SphereCollider::SetRadius(float radius) {
  ENGINE_ASSERT(IsLength(radius), "SphereCollider::SetRadius(): the radius must be finite and not negative");
  radius_ = radius;
  ShapeChanged();
}

ColliderShape SphereCollider::Shape() const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Sphere;
  shape.radius = radius_;
  return shape;
}

void SphereCollider::CheckFields(detail::FieldCheck& check) const {
  Collider::CheckFields(check);
  if (!IsLength(radius_)) check.Fail("radius", "finite and not negative", FormatFloat(radius_), "0.5");
}

void SphereCollider::RepairFields() {
  Collider::RepairFields();
  if (!IsLength(radius_)) radius_ = 0.5f;
}

// ---- CapsuleCollider -----------------------------------------------------------------------------

void CapsuleCollider::SetRadius(float radius) {
  ENGINE_ASSERT(IsLength(radius), "CapsuleCollider::SetRadius(): the radius must be finite and not negative");
  radius_ = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  ENGINE_ASSERT(IsLength(height), "CapsuleCollider::SetHeight(): the height must be finite and not negative");
  height_ = height;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
  ENGINE_ASSERT(direction >= 0 && direction <= 2, "CapsuleCollider::SetDirection(): the direction must be 0, 1 or 2");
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

void CapsuleCollider::CheckFields(detail::FieldCheck& check) const {
  Collider::CheckFields(check);
  if (!IsLength(radius_)) check.Fail("radius", "finite and not negative", FormatFloat(radius_), "0.5");
  if (!IsLength(height_)) check.Fail("height", "finite and not negative", FormatFloat(height_), "2");
  if (direction_ < 0 || direction_ > 2) check.Fail("direction", "0, 1 or 2", std::to_string(direction_), "1");
}

void CapsuleCollider::RepairFields() {
  Collider::RepairFields();
  if (!IsLength(radius_)) radius_ = 0.5f;
  if (!IsLength(height_)) height_ = 2.0f;
  if (direction_ < 0 || direction_ > 2) direction_ = 1;
}

}  // namespace engine
