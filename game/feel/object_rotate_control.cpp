#include "game/feel/object_rotate_control.h"

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"

void ObjectRotateControl::SimpleRotateObject() {
  // The executable installs the tween system at start-up; a runtime made without it (a tool or a test
  // that loads a level) gets it with the first decoration that turns.
  engine::Runtime& runtime = Owner().GetRuntime();
  engine::TweenSystem::Install(runtime);
  _rotateSequence = engine::Sequence::Create(runtime);
  _rotateSequence.Append(engine::Tween::RotateBy(GetTransform(), _rotateValue, _rotateSpeed).SetEase(_rotateEaseType));
  // Each loop starts the turn again; a whole turn per loop (360 degrees) makes that seamless.
  if (_isLoop) _rotateSequence.SetLoops(-1);
}
