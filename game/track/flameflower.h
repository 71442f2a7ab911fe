// Flameflower: a flame trap. It burns for a while, pauses, and burns again, for as long as the level
// runs; its burning zone (whatever the level put in it) is switched on only while the flame burns.
// Traps start at random moments within their first burn's length, so a row of them does not fire in
// step.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"
#include "engine/render/particle_system.h"

class Flameflower : public engine::Component {
 public:
  /// The flame, played while burning.
  engine::Ref<engine::ParticleSystem> fxFire;
  /// The burning zone: active only while burning. What it does to the runner is up to its contents.
  engine::Ref<engine::SceneObject> containerTriggerBurn;
  /// True while burning.
  bool currentState = false;
  /// Scaled seconds of one burn; also the upper end of the random delay before the first.
  float timeOfFlamethrowing = 1;
  /// Scaled seconds of the pause between burns.
  float timeOfDelay = 2;

  /// Burns (zone on, flame playing) or stops (zone off, flame stopped).
  void TurnTriggerBurn(bool _newState);

  template <class F>
  void DeclareFields(F& f) {
    f("fxFire", fxFire);
    f("containerTriggerBurn", containerTriggerBurn);
    f("currentState", currentState);
    f("timeOfFlamethrowing", timeOfFlamethrowing);
    f("timeOfDelay", timeOfDelay);
  }

 protected:
  void OnFirstFrame() override;

 private:
  /// Off for a random 0.2 s to timeOfFlamethrowing, then burns and pauses in turn; the end of the
  /// level is looked at only when a burn is due, so a burn under way always runs its full length.
  engine::Routine FlamethrowerBehaviour();
};
