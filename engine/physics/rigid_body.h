// RigidBody: hands a scene object (with the colliders on it and below it) to the physics world.
// A dynamic body is moved by gravity, forces and contacts and writes its pose back to the transform
// after every physics step; a kinematic body follows its transform and pushes dynamic bodies aside.
// Moving the transform by code teleports the body before the next step (or the next ray cast).
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

namespace detail {
struct BodyProxy;
class WorldImpl;
}  // namespace detail

/// How AddForce and AddTorque apply their vector.
enum class ForceMode {
  /// A continuous force (newtons, newton-metres) acting over the next physics step; forces added
  /// before one step add up and are used up by it.
  Force,
  /// An instant change of momentum (newton-seconds): velocity changes at once by impulse / mass.
  Impulse,
};

/// Axes that physics may not move or turn the body along (world axes); combine with |.
enum RigidbodyConstraints : int {
  kConstraintsNone = 0,
  kFreezePositionX = 1 << 1,
  kFreezePositionY = 1 << 2,
  kFreezePositionZ = 1 << 3,
  kFreezeRotationX = 1 << 4,
  kFreezeRotationY = 1 << 5,
  kFreezeRotationZ = 1 << 6,
  kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
  kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
  kFreezeAll = kFreezePosition | kFreezeRotation,
};

class RigidBody : public Component {
 public:
  ~RigidBody() override;

  /// Kilograms; the centre of mass and inertia follow from the solid colliders' volumes.
  float Mass() const { return mass_; }
  /// A mass that is not a positive finite number is a programmer's mistake.
  void SetMass(float mass);
  bool IsKinematic() const { return isKinematic_; }
  /// Switching in either direction starts the body at rest (velocities zero) and wakes it.
  void SetIsKinematic(bool isKinematic);
  bool UseGravity() const { return useGravity_; }
  /// Keeps the velocity and wakes the body.
  void SetUseGravity(bool useGravity);
  /// Linear damping per second: each step scales the velocity by 1 / (1 + drag * step).
  float Drag() const { return drag_; }
  void SetDrag(float drag);
  /// Angular damping per second, as Drag.
  float AngularDrag() const { return angularDrag_; }
  void SetAngularDrag(float angularDrag);
  /// RigidbodyConstraints bits.
  int Constraints() const { return constraints_; }
  void SetConstraints(int constraints);
  /// True when every rotation axis is frozen.
  bool FreezeRotation() const { return (constraints_ & kFreezeRotation) == kFreezeRotation; }
  void SetFreezeRotation(bool freeze);

  /// World units per second. Setting it wakes the body; a kinematic body ignores it.
  Vector3 Velocity() const;
  void SetVelocity(const Vector3& velocity);
  /// Radians per second about world axes.
  Vector3 AngularVelocity() const;
  void SetAngularVelocity(const Vector3& angularVelocity);
  /// The object's world placement; setting it teleports the body (a dynamic one keeps its velocity).
  Vector3 Position() const;
  void SetPosition(const Vector3& position);
  Quaternion Rotation() const;
  void SetRotation(const Quaternion& rotation);

  /// Pushes the centre of mass (world vector). Ignored by kinematic bodies and bodies not in a world.
  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  /// Turns the body about its centre of mass (world vector), as AddForce.
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

  /// True while the world has put the body to sleep (at rest for about two seconds). Forces, a new
  /// velocity, a switch of its flags, or its support moving or going away wake it.
  bool IsSleeping() const;
  void WakeUp();

  /// A value that breaks its rule is put back to its default when a scene file sets it, or else when
  /// the body joins the world, with a logged error naming the object, the component and the field.
  template <class F>
  void DeclareFields(F& f) {
    f("mass", mass_).Positive();
    f("drag", drag_).NonNegative();
    f("angularDrag", angularDrag_).NonNegative();
    f("useGravity", useGravity_);
    f("isKinematic", isKinematic_);
    f("constraints", constraints_).Flags(kFreezeAll);
    f.Property(
        "freezeRotation", [this] { return FreezeRotation(); }, [this](bool freeze) { SetFreezeRotation(freeze); });
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;
  friend class detail::WorldImpl;
  void Leave();

  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  int constraints_ = kConstraintsNone;
  // Velocities while the body is outside a world (kept across a disable and enable).
  Vector3 velocity_{0, 0, 0};
  Vector3 angularVelocity_{0, 0, 0};
  detail::BodyProxy* proxy_ = nullptr;  // set while the body is in a world
};

}  // namespace engine
