// Collider: the base of the shapes that take part in physics (box, sphere, capsule). A collider moves
// with the nearest enabled RigidBody on its object or an ancestor; without one it is static. A trigger
// collider only reports overlaps (OnTriggerContact) and is left out of contacts and ray casts.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class RigidBody;
class PhysicsWorld;

namespace detail {
struct ColliderProxy;
class WorldImpl;
}  // namespace detail

/// The geometry of a collider in its object's space, before the object's scale is applied.
struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule };
  Kind kind = Kind::Box;
  Vector3 size{1, 1, 1};  // box: full edge lengths
  float radius = 0.5f;    // sphere and capsule
  float height = 2.0f;    // capsule: total length including both caps
  int direction = 1;      // capsule: axis 0 (x), 1 (y) or 2 (z)
};

/// Number of collider layers; a layer mask has one bit per layer.
inline constexpr int kLayerCount = 32;
/// Colliders on this layer are skipped by ray casts with the default mask.
inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
inline constexpr uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);

class Collider : public Component {
 public:
  ~Collider() override;

  bool IsTrigger() const { return isTrigger_; }
  /// Takes effect at once: a trigger leaves contacts and ray casts and starts reporting overlaps.
  void SetIsTrigger(bool isTrigger);
  /// Centre of the shape in the object's local space (scaled with the object).
  Vector3 Center() const { return center_; }
  void SetCenter(const Vector3& center);
  /// Layer 0..31 for ray-cast masks; another value is a programmer's mistake.
  int Layer() const { return layer_; }
  void SetLayer(int layer);

  /// The rigid body this collider moves with (on its object or the nearest ancestor), or nullptr for
  /// a static collider. Only colliders that are active and enabled belong to a body.
  RigidBody* AttachedRigidbody() const;

  /// The geometry as the scene set it.
  virtual ColliderShape Shape() const = 0;

  /// A value that breaks its rule is put back to its default when a scene file sets it, or else when
  /// the collider joins the world, with a logged error naming the object, the component and the field.
  template <class F>
  void DeclareFields(F& f) {
    f("isTrigger", isTrigger_);
    f("center", center_).Finite();
    f("layer", layer_).Range(0, kLayerCount - 1);
  }

 protected:
  Collider() = default;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  /// Subclasses call this after changing their geometry, so the world rebuilds the shape.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  friend class detail::WorldImpl;
  void Leave();

  bool isTrigger_ = false;
  Vector3 center_{0, 0, 0};
  int layer_ = 0;
  detail::ColliderProxy* proxy_ = nullptr;  // set while the collider is in a world
};

}  // namespace engine
