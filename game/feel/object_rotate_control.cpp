#include "game/feel/object_rotate_control.h"

void ObjectRotateControl::SimpleRotateObject() {
  _rotateSequence = engine::Sequence::Create();
  _rotateSequence.Append(engine::Tween::RotateBy(GetTransform(), _rotateValue, _rotateSpeed).SetEase(_rotateEaseType));
  // Each loop starts the turn again; a whole turn per loop (360 degrees) makes that seamless.
  if (_isLoop) _rotateSequence.SetLoops(-1);
}
