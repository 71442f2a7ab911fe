/*
 * Runs each move as a routine that interpolates from the position at its start to a shared target
 * field. A new request changes that target first, then replaces the running routine, so at most
 * one move is under way.
 */
#include "game/combat/moving_push_object.h"

void MovingPushObject::MoveToPosition(engine::Vector3 _toMove) {
  targetPositionVector3 = _toMove;
  RestartMove();
}

void MovingPushObject::MoveByVector(engine::Vector3 _toMove) {
  // With a move under way to x = 5, a push of 2 makes the target 7, wherever the object is by
  // then.
  if (targetPositionVector3 == engine::Vector3(0, 0, 0)) {
    if (const engine::Transform* moved = required.Get(currentTransform, *this, "currentTransform"))
      targetPositionVector3 = moved->Position();
  }
  targetPositionVector3 += _toMove;
  RestartMove();
}

void MovingPushObject::RestartMove() {
  StopAllRoutines();
  movingCoroutine = StartRoutine(MovingProcedureLerp());
}

engine::Routine MovingPushObject::MovingProcedureLerp() {
  engine::Transform* moved = required.Get(currentTransform, *this, "currentTransform");
  if (!moved) co_return;
  const engine::Vector3 start = moved->Position();
  float t = 0;
  moved->SetPosition(start);
  for (;;) {
    co_await engine::NextPhysicsStep();
    // The object may have gone while the move waited.
    moved = currentTransform.Get();
    if (!moved) co_return;
    t += timeSpeedMoveLerp;
    if (t >= 1) {
      moved->SetPosition(targetPositionVector3);
      // Clearing the target makes the next push count from the object's position.
      targetPositionVector3 = {0, 0, 0};
      co_return;
    }
    moved->SetPosition(start + (targetPositionVector3 - start) * t);
  }
}
