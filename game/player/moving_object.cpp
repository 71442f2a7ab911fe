/*
 * Stores the input clamped per axis for derived bodies to turn into motion, and gives them a
 * shared ground ray and a switch between physics-driven and frozen.
 */
#include "game/player/moving_object.h"

#include "engine/core/scene_object.h"
#include "engine/physics/physics_world.h"

namespace {
// Lower bound first, then upper: defined (unlike std::clamp) for a limit a designer set negative.
float ClampAxis(float value, float min, float max) {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}
}  // namespace

void MovingObject::SetInputVector(const engine::Vector3& _inputVector) {
  inputedVector = ClampInputVector({_inputVector.x, _inputVector.y});
}

engine::Vector2 MovingObject::ClampInputVector(const engine::Vector2& _toClamp) const {
  // With the default limit of 0.14, an input of (0.5, -0.1) becomes (0.14, -0.1); the axes are cut
  // separately, so the direction can change.
  return {ClampAxis(_toClamp.x, -clampLimitMax.x, clampLimitMax.x),
          ClampAxis(_toClamp.y, -clampLimitMax.y, clampLimitMax.y)};
}

void MovingObject::TurnGravity(bool _newState) {
  engine::RigidBody* body = required.Get(currentRigid, *this, "currentRigid");
  if (!body) return;
  body->SetUseGravity(_newState);
  body->SetIsKinematic(!_newState);
}

bool MovingObject::CastGroundRay(const engine::Vector3& origin, float length) const {
  engine::PhysicsWorld* world = engine::PhysicsWorld::Find(Owner().GetRuntime());
  engine::RaycastHit hit;
  // Without a physics world the answer is false, which callers treat as being in the air.
  return world && world->Raycast(origin, {0, -1, 0}, length, hit);
}
