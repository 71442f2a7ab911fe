/*
 * Drives a rigid body by forces at each physics step: the ground check comes first because the air
 * damping reads its result, then braking, push and speed cap.
 */
#include "game/player/moving_velocity_object.h"

#include <algorithm>

bool MovingVelocityObject::IsGroundedCheck() {
  engine::RigidBody* body = required.Get(currentRb, *this, "currentRb");
  isGrounded = body && CastGroundRay(body->Position(), rayCastHeightGroundDetect);
  return isGrounded;
}

void MovingVelocityObject::ClampMagnitude(float _maxMagnitudeValue) {
  engine::RigidBody* body = required.Get(currentRb, *this, "currentRb");
  if (!body) return;
  const float max = std::max(_maxMagnitudeValue, 0.0f);
  const engine::Vector3 velocity = body->Velocity();
  const float length = glm::length(velocity);
  // A length above max is above 0, so a resting body never causes a division by zero. Vertical
  // speed counts towards the length, so falling is capped too.
  if (length > max) body->SetVelocity(velocity * (max / length));
}

void MovingVelocityObject::MovingHandler() {
  IsGroundedCheck();
  engine::RigidBody* body = currentRb.Get();
  if (!body) return;
  // The force opposes the motion: with the default 0.5, a velocity of 2 is braked by 1.
  if (glm::length(inputedVector) <= minThreshholdInputed) body->AddForce(-breakingCoeff * body->Velocity());
  engine::Vector3 push(speedMulty * inputedVector.x * forceOfMove.x, 0, speedMulty * inputedVector.y * forceOfMove.y);
  if (isBreakingMovingIfFly && !isGrounded) {
    push.x *= coeffFlyBreaking;
    push.z *= coeffFlyBreaking;
  }
  body->AddForce(push);
  ClampMagnitude(maxClampMagnitudeVelocity);
}
