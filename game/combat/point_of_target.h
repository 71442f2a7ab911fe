// PointOfTarget: keeps a push mover heading for a point of the scene whenever its own object is more
// than a small distance away from it.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "game/combat/moving_push_object.h"

class PointOfTarget : public engine::Component {
 public:
  /// The point followed.
  engine::Ref<engine::Transform> pointOfStalking;
  /// Distance beyond which the mover is sent towards the point.
  float threshholdMagnitude = 0.2f;
  /// The mover sent.
  engine::Ref<MovingPushObject> movingObj;

  template <class F>
  void DeclareFields(F& f) {
    f("pointOfStalking", pointOfStalking);
    f("threshholdMagnitude", threshholdMagnitude).NonNegative();
    f("movingObj", movingObj);
  }

 protected:
  void OnFrame() override;
};
