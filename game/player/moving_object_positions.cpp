/*
 * Eases a stored velocity towards the input at each physics step and adds the resulting offset
 * straight to the transform's position.
 */
#include "game/player/moving_object_positions.h"

#include <algorithm>

bool MovingObjectPositions::IsGroundedCheck() {
  engine::Transform* moved = required.Get(currentTransform, *this, "currentTransform");
  isGrounded = moved && CastGroundRay(moved->Position(), rayCastHeightGroundDetect);
  return isGrounded;
}

void MovingObjectPositions::MovingHandler() {
  engine::Vector3& v = customTransformPosVelocity;
  const float t = std::clamp(accelerateValue, 0.0f, 1.0f);
  // With the defaults, an input of 0.14 gives 0.014 on the first step and 0.0266 on the second.
  v.x += (inputedVector.x - v.x) * t;
  v.y += (inputedVector.y - v.y) * t;
  v.z += (0 - v.z) * t;

  // Refreshes isGrounded before the damping below reads it.
  IsGroundedCheck();
  engine::Vector3 step(moveSpeed * v.x * forceOfMove.x, 0, moveSpeed * v.y * forceOfMove.y);
  if (isBreakingMovingIfFly && !isGrounded) {
    step.x *= coeffFlyBreaking;
    step.z *= coeffFlyBreaking;
  }
  if (engine::Transform* moved = currentTransform.Get()) moved->SetPosition(moved->Position() + step);
}
