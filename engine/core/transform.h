// Transform: the placement of a scene object (local position, rotation, scale) in the hierarchy of
// its parent. Every scene object has exactly one, created with it; it is a component so that scene
// settings and Ref<Transform> can point at it.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Transform final : public Component {
 public:
  Vector3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(const Vector3& position);
  Quaternion LocalRotation() const { return localRotation_; }
  void SetLocalRotation(const Quaternion& rotation);
  Vector3 LocalScale() const { return localScale_; }
  void SetLocalScale(const Vector3& scale);
  /// Local rotation as Euler degrees (z, then x, then y).
  Vector3 LocalEulerAngles() const { return ToEulerDegrees(localRotation_); }
  void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(EulerDegrees(degrees)); }

  /// World placement, through every parent.
  Vector3 Position() const;
  void SetPosition(const Vector3& position);
  Quaternion Rotation() const;
  void SetRotation(const Quaternion& rotation);
  Vector3 EulerAngles() const { return ToEulerDegrees(Rotation()); }
  void SetEulerAngles(const Vector3& degrees) { SetRotation(EulerDegrees(degrees)); }
  /// World scale as the product of the local scales (exact without rotated, non-uniform parents).
  Vector3 LossyScale() const;
  /// As SetPosition then SetRotation, with one change of version.
  void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
  /// As the three local setters one after another, with one change of version.
  void SetLocalPlacement(const Vector3& position, const Quaternion& rotation, const Vector3& scale);

  Vector3 Forward() const { return Rotation() * kForward; }
  Vector3 Right() const { return Rotation() * kRight; }
  Vector3 Up() const { return Rotation() * kUp; }

  Matrix4 LocalToWorldMatrix() const;
  Matrix4 WorldToLocalMatrix() const;
  Vector3 TransformPoint(const Vector3& local) const;
  Vector3 InverseTransformPoint(const Vector3& world) const;
  Vector3 TransformDirection(const Vector3& local) const { return Rotation() * local; }
  Vector3 InverseTransformDirection(const Vector3& world) const;
  void Translate(const Vector3& worldOffset) { SetPosition(Position() + worldOffset); }
  void Rotate(const Vector3& eulerDegrees);  // about local axes
  void LookAt(const Vector3& worldTarget, const Vector3& worldUp = kUp);

  Transform* Parent() const { return parent_; }
  /// Re-parents this transform (nullptr: the top of its scene). With keepWorld the world placement
  /// stays as it was; without it the local values are kept. A cycle is a programmer's mistake.
  void SetParent(Transform* parent, bool keepWorld = true);
  int ChildCount() const { return static_cast<int>(children_.size()); }
  Transform& GetChild(int index) const;
  const std::vector<Transform*>& Children() const { return children_; }
  /// A descendant by a slash-separated path of names ("Body/LegL"), or nullptr.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& ancestor) const;
  int SiblingIndex() const;

  /// Bumped whenever this transform or any ancestor changes: physics and rendering use it to see
  /// that code moved an object.
  uint64_t WorldVersion() const;
  /// The newest version handed to any transform: while it stays the same, no transform has changed.
  static uint64_t LatestVersion();
  /// Bumped when this transform's own local values or parent change (not an ancestor's).
  uint64_t LocalVersion() const { return version_; }
  /// The newest LocalVersion in this transform's subtree (itself included): at or below a version,
  /// nothing in the subtree has changed on its own since then.
  uint64_t SubtreeVersion() const { return subtreeVersion_; }
  /// Counts re-parentings of any transform: while it stays the same, every tree keeps its root.
  static uint64_t ReparentCount();

  /// Loading and copying write the local values through this, past the setters: a write that
  /// changes them counts as a change like any setter's.
  template <class F>
  void DeclareFields(F& f) {
    const Vector3 position = localPosition_;
    const Quaternion rotation = localRotation_;
    const Vector3 scale = localScale_;
    f("position", localPosition_);
    f("rotation", localRotation_);
    f("scale", localScale_);
    TouchIfChanged(position, rotation, scale);
  }

 private:
  friend class SceneObject;
  friend class Runtime;

  Vector3 localPosition_{0, 0, 0};
  Quaternion localRotation_{1, 0, 0, 0};
  Vector3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  uint64_t version_ = 1;
  uint64_t subtreeVersion_ = 1;

  /// The world values as last worked out, each with a bit in `stale` while it may be out of date.
  /// A change marks its transform and every descendant stale. A descendant whose bits are already
  /// all set needs no visit: everything below it is marked too, since a value is worked out only
  /// after the parent's values it is made of, which clears some of the parent's bits.
  static constexpr uint8_t kStaleVersion = 1, kStalePosition = 2, kStaleRotation = 4, kStaleScale = 8,
                           kStaleMatrix = 16, kStaleInverse = 32, kStaleAll = 63;
  struct WorldCache {
    uint8_t stale = kStaleAll;
    uint64_t version = 0;
    Vector3 position{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
    Vector3 scale{1, 1, 1};
    Matrix4 matrix{1};
    Matrix4 inverse{1};
  };
  mutable WorldCache world_;
  const Matrix4& WorldMatrix() const;

  void TouchIfChanged(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
  /// A new version for this transform and its ancestors' subtrees; its subtree's world values go stale.
  void Touch();
  void MarkChildrenStale() const;
};

}  // namespace engine
