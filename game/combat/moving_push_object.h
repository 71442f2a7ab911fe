// MovingPushObject: moves one object smoothly to a target over a fixed number of physics steps, and
// adds pushes given in quick succession to the move under way.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/required_references.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"

class MovingPushObject : public engine::Component {
 public:
  /// The object moved.
  engine::Ref<engine::Transform> currentTransform;
  /// Share of the way added per physics step (0.1: a move takes ten steps).
  float timeSpeedMoveLerp = 0.1f;
  /// The pending target; the zero vector means that no move is pending.
  engine::Vector3 targetPositionVector3{0, 0, 0};

  /// Moves to the world position _toMove, from wherever the object is now.
  void MoveToPosition(engine::Vector3 _toMove);
  /// Moves by the offset _toMove, added to the target of a move under way (or to the present
  /// position when none is pending).
  void MoveByVector(engine::Vector3 _toMove);
  /// True while a move is under way.
  bool IsMoving() const { return movingCoroutine.IsRunning(); }

  template <class F>
  void DeclareFields(F& f) {
    f.Required("currentTransform", currentTransform);
    f("timeSpeedMoveLerp", timeSpeedMoveLerp).Positive();
    f("targetPositionVector3", targetPositionVector3).Finite();
  }

 private:
  void RestartMove();
  engine::Routine MovingProcedureLerp();

  engine::RoutineHandle movingCoroutine;
  engine::RequiredReferences required;
};
