/*
 * Computes a point on the jump arc from the markers' positions at each call; progress is not
 * stored here, so the caller has to advance _t.
 */
#include "game/player/jumping_way.h"

#include <algorithm>

engine::Vector3 JumpingWay::Parabola3(const engine::Vector3& _startPoint, const engine::Vector3& _endPoint,
                                      float _height, float _t) {
  // With _height 2, _t = 0.25 gives -0.5 + 2 = 1.5 and _t = 0.5 gives -2 + 4 = 2, the top.
  const float bump = -4 * _height * _t * _t + 4 * _height * _t;
  const float c = std::clamp(_t, 0.0f, 1.0f);
  return {_startPoint.x + (_endPoint.x - _startPoint.x) * c, bump + _startPoint.y + (_endPoint.y - _startPoint.y) * c,
          _startPoint.z + (_endPoint.z - _startPoint.z) * c};
}

engine::Vector3 JumpingWay::GetPositionByJumpingWay(const engine::Vector3& _currentPosition, float _t) {
  engine::Transform* start = required.Get(startPoint, *this, "startPoint");
  engine::Transform* end = required.Get(endPoint, *this, "endPoint");
  if (!start || !end) return _currentPosition;
  const engine::Vector3 p = Parabola3(start->Position(), end->Position(), testheight, _t);
  return {_currentPosition.x, p.y, p.z};
}
