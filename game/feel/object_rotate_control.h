// ObjectRotateControl: turns its decoration by a fixed Euler rotation with a tween, once or forever,
// from the moment it is created.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

class ObjectRotateControl : public engine::Component {
 public:
  /// Repeat the turn without end.
  bool _isLoop = false;
  /// Easing of each turn.
  engine::Ease _rotateEaseType = engine::Ease::Linear;
  /// Euler degrees added per turn.
  engine::Vector3 _rotateValue{0, 0, 0};
  /// Seconds of one turn.
  float _rotateSpeed = 0;

  /// Starts the turn: a new sequence of one relative rotation of this object, looped when _isLoop.
  void SimpleRotateObject();
  /// The running sequence (inactive once a single turn is over).
  const engine::Sequence& RotateSequence() const { return _rotateSequence; }

  template <class F>
  void DeclareFields(F& f) {
    f("_isLoop", _isLoop);
    f("_rotateEaseType", _rotateEaseType);
    f("_rotateValue", _rotateValue);
    f("_rotateSpeed", _rotateSpeed);
  }

 protected:
  void OnCreate() override { SimpleRotateObject(); }

 private:
  engine::Sequence _rotateSequence;
};
