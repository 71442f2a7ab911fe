// FollowerWithoutAxis: keeps its object at a target's world position with chosen axes switched off (a
// camera anchor that follows the runner along the track but not up and down).
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

class FollowerWithoutAxis : public engine::Component {
 public:
  /// Whose world position is followed; none leaves the object where it is.
  engine::Ref<engine::Transform> targetOfFollow;
  /// Per axis: 1 follows, 0 switches the axis off (any other value scales it).
  engine::Vector3 toTurnOffAxis{1, 1, 1};
  /// Added to the filtered position; (0, 0, 0) from the first frame on.
  engine::Vector3 defaultPosition{0, 0, 0};

  /// defaultPosition + _targetVector scaled per axis by _filter.
  engine::Vector3 ToFilterVectorPosition(const engine::Vector3& _targetVector, const engine::Vector3& _filter) const;

  template <class F>
  void DeclareFields(F& f) {
    f("targetOfFollow", targetOfFollow);
    f("toTurnOffAxis", toTurnOffAxis);
  }

 protected:
  void OnFirstFrame() override { defaultPosition = {0, 0, 0}; }
  // Late, after the target has moved this frame and before the cameras film it.
  void OnLateFrame() override { ToFollowWithoutAxis(); }

 private:
  void ToFollowWithoutAxis();
};
