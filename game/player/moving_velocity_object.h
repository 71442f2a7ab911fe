// MovingVelocityObject: the movement body that pushes a rigid body with forces, brakes it when the
// input is small and caps its speed.
#pragma once

#include "game/player/moving_object.h"

class MovingVelocityObject : public MovingObject {
 public:
  /// The body pushed.
  engine::Ref<engine::RigidBody> currentRb;
  /// Per-axis gain: x multiplies the sideways input, y the forward input; z is not used.
  engine::Vector3 forceOfMove{10, 0, 10};
  /// Braking force per unit of velocity.
  float breakingCoeff = 0.5f;
  /// Speed cap, world units per second.
  float maxClampMagnitudeVelocity = 3;
  /// Length of the downward ground ray, world units.
  float rayCastHeightGroundDetect = 0.3f;
  /// Input length at or below which the body brakes.
  float minThreshholdInputed = 0.2f;
  /// Damp the push while not grounded.
  bool isBreakingMovingIfFly = false;
  /// Factor of the push in the air when damped.
  float coeffFlyBreaking = 0.2f;
  /// Overall gain.
  float speedMulty = 1;

  /// Casts the ground ray from the body's position; stores and returns whether it hit.
  bool IsGroundedCheck();
  /// forceOfMove = (x, y, 0).
  void SetForceOfMoveVector(const engine::Vector2& _newForce) { forceOfMove = {_newForce.x, _newForce.y, 0}; }
  /// The result of the last ground ray.
  bool IsGrounded() const { return isGrounded; }
  /// Shortens the body's velocity to at most this length, keeping its direction (a negative length
  /// counts as 0).
  void ClampMagnitude(float _maxMagnitudeValue);

  /// Checks the ground, brakes on a small input, pushes, and caps the speed.
  void MovingHandler() override;

  template <class F>
  void DeclareFields(F& f) {
    MovingObject::DeclareFields(f);
    f.Required("currentRb", currentRb);
    f("forceOfMove", forceOfMove);
    f("breakingCoeff", breakingCoeff);
    f("maxClampMagnitudeVelocity", maxClampMagnitudeVelocity);
    f("rayCastHeightGroundDetect", rayCastHeightGroundDetect);
    f("minThreshholdInputed", minThreshholdInputed);
    f("isBreakingMovingIfFly", isBreakingMovingIfFly);
    f("coeffFlyBreaking", coeffFlyBreaking);
    f("speedMulty", speedMulty);
  }

 private:
  bool isGrounded = false;
};
