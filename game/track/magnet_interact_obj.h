// MagnetInteractObj: a magnet zone. When the runner enters it, it pulls an object of the scene
// towards the runner, a fixed share of the way per physics step, following the runner as it moves.
#pragma once

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/required_references.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "game/track/interact_obj.h"

class MagnetInteractObj : public InteractObj {
 public:
  /// The object pulled.
  engine::Ref<engine::Transform> currentTransform;
  /// Share of the way added per physics step; at 1 or more the object is only placed at its start.
  float stepDelayMoving = 0.1f;

  /// Base step, then the pull of currentTransform towards the runner.
  void CommunicateFunc() override;
  /// Pulls `_current` from where it is now towards `_target`, one step per physics step.
  void SetMagnetPoint(engine::Transform* _current, engine::Transform* _target);

  /// The runner's transform, taken at contact; none before.
  engine::Transform* TargetPoint() const { return targetPoint.Get(); }
  /// Where the pulled object was at contact.
  engine::Vector3 StartVectorPosition() const { return startVectorPosition; }

  template <class F>
  void DeclareFields(F& f) {
    InteractObj::DeclareFields(f);
    f.Required("currentTransform", currentTransform);
    f("stepDelayMoving", stepDelayMoving);
  }

 private:
  engine::Routine MagnetMoving();

  engine::Ref<engine::Transform> targetPoint;
  engine::Vector3 startVectorPosition{0, 0, 0};
  engine::RequiredReferences required;
};
