// JumpingWay: the arc of a jump pad, from a take-off marker to a landing marker with a height. The
// runner keeps its own sideways position along the arc, so the player steers in the air.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/required_references.h"
#include "engine/core/transform.h"

class JumpingWay : public engine::Component {
 public:
  /// Take-off marker.
  engine::Ref<engine::Transform> startPoint;
  /// Landing marker.
  engine::Ref<engine::Transform> endPoint;
  /// Height of the arc's top above the straight line between the markers, world units.
  float testheight = 2;

  /// The point at progress _t: along the line from _startPoint to _endPoint (progress clamped to
  /// [0, 1]) raised by a parabola that is _height at 0.5 and 0 at 0 and 1 (unclamped, so it dips
  /// below the line outside [0, 1]).
  static engine::Vector3 Parabola3(const engine::Vector3& _startPoint, const engine::Vector3& _endPoint, float _height,
                                   float _t);
  /// The arc's height and forward position at _t between the markers' present world positions, with
  /// the sideways position of _currentPosition. Without both markers, _currentPosition unchanged.
  engine::Vector3 GetPositionByJumpingWay(const engine::Vector3& _currentPosition, float _t);
  /// (_oldPosition.x, _argToFilter.y, _argToFilter.z).
  static engine::Vector3 FilterSetOffset(const engine::Vector3& _argToFilter, const engine::Vector3& _oldPosition) {
    return {_oldPosition.x, _argToFilter.y, _argToFilter.z};
  }

  template <class F>
  void DeclareFields(F& f) {
    f.Required("startPoint", startPoint);
    f.Required("endPoint", endPoint);
    f("testheight", testheight);
  }

 private:
  engine::RequiredReferences required;
};
