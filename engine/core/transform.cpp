#include "engine/core/transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/assert.h"
#include "engine/core/float_bits.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"

namespace engine {
namespace {
// One counter for every transform: a change anywhere gets a number above all earlier ones, so the
// largest number along a parent chain changes whenever anything on the chain changes.
uint64_t versionCounter = 1;
uint64_t NextVersion() { return ++versionCounter; }
uint64_t reparentCounter = 0;

/// A kept value: worked out again only while its bit in `stale` says it may be out of date.
template <class T, class WorkOut>
const T& Kept(uint8_t& stale, uint8_t bit, T& value, WorkOut workOut) {
  if (stale & bit) {
    value = workOut();
    stale &= static_cast<uint8_t>(~bit);
  }
  return value;
}

}  // namespace

uint64_t Transform::LatestVersion() { return versionCounter; }
uint64_t Transform::ReparentCount() { return reparentCounter; }

void Transform::Touch() {
  version_ = NextVersion();
  // The newest number of all: every ancestor's subtree now has it.
  for (Transform* t = this; t; t = t->parent_) t->subtreeVersion_ = version_;
  // A transform at the top reads its own position, rotation, scale and version without the cache,
  // so it may be all stale above children that are not: the walk starts below it whatever its bits
  // say.
  world_.stale = kStaleAll;
  MarkChildrenStale();
}

void Transform::MarkChildrenStale() const {
  for (Transform* child : children_) {
    if (child->world_.stale == kStaleAll) continue;
    child->world_.stale = kStaleAll;
    child->MarkChildrenStale();
  }
}

void Transform::TouchIfChanged(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
  if (!SameBits(position, localPosition_) || !SameBits(rotation, localRotation_) || !SameBits(scale, localScale_))
    Touch();
}

void Transform::SetLocalPosition(const Vector3& position) {
  localPosition_ = position;
  Touch();
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
  localRotation_ = rotation;
  Touch();
}

void Transform::SetLocalScale(const Vector3& scale) {
  localScale_ = scale;
  Touch();
}

void Transform::SetLocalPlacement(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
  localPosition_ = position;
  localRotation_ = rotation;
  localScale_ = scale;
  Touch();
}

const Matrix4& Transform::WorldMatrix() const {
  return Kept(world_.stale, kStaleMatrix, world_.matrix, [&] {
    const Matrix4 local = glm::translate(Matrix4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                          glm::scale(Matrix4(1), localScale_);
    return parent_ ? parent_->WorldMatrix() * local : local;
  });
}

Matrix4 Transform::LocalToWorldMatrix() const { return WorldMatrix(); }

Matrix4 Transform::WorldToLocalMatrix() const {
  return Kept(world_.stale, kStaleInverse, world_.inverse, [&] { return glm::inverse(WorldMatrix()); });
}

Vector3 Transform::Position() const {
  if (!parent_) return localPosition_;
  return Kept(world_.stale, kStalePosition, world_.position,
              [&] { return Vector3(parent_->WorldMatrix() * Vector4(localPosition_, 1)); });
}

void Transform::SetPosition(const Vector3& position) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

Quaternion Transform::Rotation() const {
  if (!parent_) return localRotation_;
  return Kept(world_.stale, kStaleRotation, world_.rotation, [&] { return parent_->Rotation() * localRotation_; });
}

void Transform::SetRotation(const Quaternion& rotation) {
  // Solves parent * local = world for local; normalizing removes rounding drift.
  SetLocalRotation(parent_ ? glm::normalize(glm::inverse(parent_->Rotation()) * rotation) : rotation);
}

Vector3 Transform::LossyScale() const {
  if (!parent_) return localScale_;
  return Kept(world_.stale, kStaleScale, world_.scale, [&] { return parent_->LossyScale() * localScale_; });
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
  // Both local values are worked out from the parent alone, so the order of the two does not matter.
  localPosition_ = parent_ ? parent_->InverseTransformPoint(position) : position;
  localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->Rotation()) * rotation) : rotation;
  Touch();
}

Vector3 Transform::TransformPoint(const Vector3& local) const { return Vector3(WorldMatrix() * Vector4(local, 1)); }

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  return Vector3(WorldToLocalMatrix() * Vector4(world, 1));
}

// Uses rotation alone, so neither scale nor position affects the result.
Vector3 Transform::InverseTransformDirection(const Vector3& world) const { return glm::inverse(Rotation()) * world; }

void Transform::Rotate(const Vector3& eulerDegrees) {
  // Multiplying on the right turns about the local axes; on the left it would turn about the
  // parent's.
  SetLocalRotation(glm::normalize(localRotation_ * EulerDegrees(eulerDegrees)));
}

void Transform::LookAt(const Vector3& worldTarget, const Vector3& worldUp) {
  Vector3 direction = worldTarget - Position();
  // A target at this very position gives no direction, so the rotation stays as it is.
  if (glm::length(direction) < 1e-6f) return;
  direction = glm::normalize(direction);
  // quatLookAtLH needs an up that is not parallel to the direction (it returns a broken rotation
  // otherwise): looking straight along it, take the next axis that is not.
  Vector3 up = worldUp;
  // Looking along +y with up +y picks forward, which the second pass keeps. If up and direction
  // are both forward, the first pass changes nothing and the second picks right.
  for (const Vector3& fallback : {kForward, kRight})
    if (glm::length(glm::cross(up, direction)) < 1e-3f) up = fallback;
  // glm::quatLookAt looks down -z; the engine's forward is +z.
  SetRotation(glm::quatLookAtLH(direction, up));
}

Transform& Transform::GetChild(int index) const {
  ENGINE_ASSERT(index >= 0 && index < ChildCount(), "Transform::GetChild(): index out of range");
  return *children_[static_cast<size_t>(index)];
}

// Goes one level down per name: "Body/LegL" looks for Body among the children, then LegL among
// Body's. The first child with a matching name wins, without trying later ones of the same name.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty() && current) {
    size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    const Transform* next = nullptr;
    for (Transform* child : current->children_) {
      if (child->Owner().Name() == name) {
        next = child;
        break;
      }
    }
    current = next;
  }
  // An empty path never leaves this transform and so finds nothing.
  return const_cast<Transform*>(current == this ? nullptr : current);
}

// A transform counts as a child of itself, which lets SetParent reject itself as parent.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

int Transform::SiblingIndex() const {
  if (!parent_) return 0;
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(it - parent_->children_.begin());
}

uint64_t Transform::WorldVersion() const {
  if (!parent_) return version_;
  return Kept(world_.stale, kStaleVersion, world_.version, [&] { return std::max(version_, parent_->WorldVersion()); });
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
  if (parent == parent_) return;
  ENGINE_ASSERT(!parent || !parent->IsChildOf(*this), "Transform::SetParent(): the new parent is inside this subtree");
  const Vector3 worldPosition = Position();
  const Quaternion worldRotation = Rotation();
  const Vector3 worldScale = LossyScale();

  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  ++reparentCounter;
  Touch();

  if (keepWorld) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
    const Vector3 parentScale = parent_ ? parent_->LossyScale() : Vector3(1);
    SetLocalScale(Vector3(parentScale.x != 0 ? worldScale.x / parentScale.x : 0,
                          parentScale.y != 0 ? worldScale.y / parentScale.y : 0,
                          parentScale.z != 0 ? worldScale.z / parentScale.z : 0));
  }
  Owner().GetRuntime().Reparented(Owner());
}

}  // namespace engine
