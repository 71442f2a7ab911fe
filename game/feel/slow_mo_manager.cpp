#include "game/feel/slow_mo_manager.h"

#include "engine/core/time.h"

void SlowMoManager::ToDoSlowmotion(float _multiplySpeedTime) {
  if (!isTurnOn) return;
  multiplySpeedTime = _multiplySpeedTime;
  engine::Time::timeScale = _multiplySpeedTime;
}

void SlowMoManager::ResetSlowmo() {
  StopAllRoutines();
  ToSetSlowMoCourutine = {};
  if (isTurnOn) {
    multiplySpeedTime = defaultSpeed;
    engine::Time::timeScale = defaultSpeed;
  }
  isSetingSlowMo = false;
}

void SlowMoManager::CallToFreezeLerpSlowMo(float _timeToFreezeTime) {
  isSetingSlowMo = false;
  if (ToSetSlowMoCourutine) StopRoutine(ToSetSlowMoCourutine);
  ToSetSlowMoCourutine = StartRoutine(ToSetSmoothSlowMoProcedure(_timeToFreezeTime));
}

void SlowMoManager::CallFastSlowMo() {
  StopAllRoutines();
  ToSetSlowMoCourutine = {};
  isSetingSlowMo = false;
  StartRoutine(ToSetSlowMoAndReset(fastSlowMoSpeedChange, fastSlowMoDuration));
}

engine::Routine SlowMoManager::ToSetSmoothSlowMoProcedure(float _time) {
  isSetingSlowMo = true;
  float t = 0;
  for (;;) {
    ToDoSlowmotion(1 - t);
    if (engine::Time::timeScale <= minFreezeTimeLimit) break;
    co_await engine::NextFrame();
    t += engine::Time::unscaledDeltaTime / _time;
    // Written as "not below" so that a sum that is not a number (a duration of 0) ends the ramp too.
    if (!(t < 1)) break;
  }
  ToDoSlowmotion(minFreezeTimeLimit);
  isSetingSlowMo = false;
}

engine::Routine SlowMoManager::ToSetSlowMoAndReset(float _time, float _afterWaiting) {
  CallToFreezeLerpSlowMo(_time);
  co_await engine::NextFrame();
  co_await engine::WaitWhile([this] { return isSetingSlowMo; });
  co_await engine::WaitRealSeconds(_afterWaiting);
  StartRoutine(SmoothResetSlowMo());
}

engine::Routine SlowMoManager::SmoothResetSlowMo() {
  // With the switch off no rising step could change the scale (it was switched off while slowed):
  // the reset then lands on 1 at once rather than waiting for ever.
  while (isTurnOn && engine::Time::timeScale < defaultSpeed) {
    ToDoSlowmotion(engine::Time::timeScale + engine::Time::unscaledDeltaTime * fastSlowMoSmoothMulty);
    co_await engine::NextFrame();
  }
  // Straight to the platform, so that the scale lands on exactly 1 whatever the switch says.
  engine::Time::timeScale = defaultSpeed;
}
