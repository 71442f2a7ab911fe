// SlowMoManager: the one writer of the game's time scale. Plain slow motion, a smooth freeze that
// lowers the scale towards a floor over real seconds, a fast freeze that holds and eases back, and the
// reset to normal speed. Its own timing runs on real time, so its ramps and holds last the same
// however far the scale has been lowered.
#pragma once

#include "engine/core/routine.h"
#include "game/core/singletons.h"

class SlowMoManager : public SingletonBehaviour<SlowMoManager> {
 public:
  /// Normal time scale.
  static constexpr float defaultSpeed = 1.0f;
  /// The smooth freeze ends at exactly this scale, never 0.
  static constexpr float minFreezeTimeLimit = 0.03f;
  /// Time scale of the plain slow motion.
  static constexpr float defaultSlowMoSpeed = 0.6f;
  /// Real seconds of the fast slow motion's freeze ramp.
  static constexpr float fastSlowMoSpeedChange = 0.15f;
  /// Real seconds the fast slow motion holds the frozen scale before easing back.
  static constexpr float fastSlowMoDuration = 0.5f;
  /// Rise of the time scale per real second while easing back.
  static constexpr float fastSlowMoSmoothMulty = 3.0f;

  /// Master switch: while false nothing here lowers or raises the time scale (except the last step
  /// of the smooth reset, which always lands on exactly 1).
  bool isTurnOn = false;
  /// The time scale last set through ToDoSlowmotion or ResetSlowmo.
  float multiplySpeedTime = 1;
  /// True while a smooth freeze runs.
  bool isSetingSlowMo = false;

  /// Real seconds of the smooth freeze when the caller gives none.
  float defaultTimeToFreeze() const { return defaultTimeToFreeze_; }

  /// Plain slow motion: the time scale 0.6 (when switched on).
  void ToDoSlowmotion() { ToDoSlowmotion(defaultSlowMoSpeed); }
  /// The time scale becomes _multiplySpeedTime, unclamped (when switched on).
  void ToDoSlowmotion(float _multiplySpeedTime);
  /// Stops every routine here; normal speed (when switched on); no freeze under way.
  void ResetSlowmo();
  /// The smooth freeze over defaultTimeToFreeze() real seconds.
  void CallToFreezeLerpSlowMo() { CallToFreezeLerpSlowMo(defaultTimeToFreeze_); }
  /// Restarts the smooth freeze from scale 1 over _timeToFreezeTime real seconds; a running smooth
  /// reset goes on.
  void CallToFreezeLerpSlowMo(float _timeToFreezeTime);
  /// Stops every routine here, then freezes in 0.15 real s, holds 0.5 real s and eases back to 1.
  void CallFastSlowMo();

  template <class F>
  void DeclareFields(F& f) {
    f("isTurnOn", isTurnOn);
  }

 protected:
  /// Every scene starts at normal speed.
  void Init() override { ResetSlowmo(); }

 private:
  engine::Routine ToSetSmoothSlowMoProcedure(float _time);
  engine::Routine ToSetSlowMoAndReset(float _time, float _afterWaiting);
  engine::Routine SmoothResetSlowMo();

  float defaultTimeToFreeze_ = 0.8f;
  engine::RoutineHandle ToSetSlowMoCourutine;
};
