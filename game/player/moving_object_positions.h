// MovingObjectPositions: the movement body that moves a transform directly, with the input smoothed
// over several physics steps so that steering eases in and out.
#pragma once

#include "engine/core/transform.h"
#include "game/player/moving_object.h"

class MovingObjectPositions : public MovingObject {
 public:
  /// The object moved.
  engine::Ref<engine::Transform> currentTransform;
  /// The smoothed input: x and y follow the input, z decays to 0.
  engine::Vector3 customTransformPosVelocity{0, 0, 0};
  /// Per-axis gain: x multiplies the sideways input, y the forward input; z is not used.
  engine::Vector3 forceOfMove{10, 0, 10};
  /// Share of the gap to the new input closed per step (used clamped to [0, 1]).
  float accelerateValue = 0.1f;
  /// Length of the downward ground ray, world units.
  float rayCastHeightGroundDetect = 0.3f;
  /// Damp the motion while not grounded.
  bool isBreakingMovingIfFly = false;
  /// Factor of the motion in the air when damped.
  float coeffFlyBreaking = 0.2f;
  /// Overall gain.
  float moveSpeed = 0.1f;

  /// Casts the ground ray from the transform's position; stores and returns whether it hit.
  bool IsGroundedCheck();
  /// forceOfMove = (x, y, 0).
  void SetForceOfMoveVector(const engine::Vector2& _newForce) { forceOfMove = {_newForce.x, _newForce.y, 0}; }
  /// The result of the last ground ray.
  bool IsGrounded() const { return isGrounded; }

  /// Smooths the input, checks the ground and moves the transform by one step.
  void MovingHandler() override;

  template <class F>
  void DeclareFields(F& f) {
    MovingObject::DeclareFields(f);
    f.Required("currentTransform", currentTransform);
    f("customTransformPosVelocity", customTransformPosVelocity);
    f("forceOfMove", forceOfMove);
    f("accelerateValue", accelerateValue);
    f("rayCastHeightGroundDetect", rayCastHeightGroundDetect);
    f("isBreakingMovingIfFly", isBreakingMovingIfFly);
    f("coeffFlyBreaking", coeffFlyBreaking);
    f("moveSpeed", moveSpeed);
  }

 private:
  bool isGrounded = false;
};
