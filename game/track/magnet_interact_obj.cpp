#include "game/track/magnet_interact_obj.h"

#include <algorithm>

void MagnetInteractObj::CommunicateFunc() {
  InteractObj::CommunicateFunc();
  PlayerController* runner = bufferPlayerControllerTriggered.Get();
  engine::Transform* pulled = required.Get(currentTransform, *this, "currentTransform");
  if (runner && pulled) SetMagnetPoint(pulled, &runner->GetTransform());
}

void MagnetInteractObj::SetMagnetPoint(engine::Transform* _current, engine::Transform* _target) {
  targetPoint = engine::Ref<engine::Transform>(_target);
  currentTransform = engine::Ref<engine::Transform>(_current);
  startVectorPosition = _current->Position();
  StartRoutine(MagnetMoving());
}

engine::Routine MagnetInteractObj::MagnetMoving() {
  // Single precision on purpose: ten steps of 0.1 sum to just above 1, so the tenth ends the pull
  // nine tenths of the way there.
  float t = 0;
  while (true) {
    engine::Transform* pulled = currentTransform.Get();
    engine::Transform* target = targetPoint.Get();
    if (!pulled || !target) co_return;
    const float factor = std::clamp(t, 0.0f, 1.0f);
    pulled->SetPosition(startVectorPosition + (target->Position() - startVectorPosition) * factor);
    co_await engine::NextPhysicsStep();
    t += stepDelayMoving;
    if (t >= 1) co_return;
  }
}
