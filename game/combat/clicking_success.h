// ClickingSuccess: the boss fight's tap meter, a value from 0 to 1 that every tap raises and that
// drains by itself every physics step while the meter is on. It is feedback only: nothing reads it
// to decide the fight.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

class ClickingSuccess : public engine::Component {
 public:
  static constexpr float minValue = 0.0f;
  static constexpr float maxValue = 1.0f;
  /// Change of the value per physics step while on.
  static constexpr float decrementStep = -0.01f;
  /// Change of the value per tap.
  static constexpr float incrementStep = 0.2f;

  /// While true the value drains every physics step.
  bool IsTurnOn = false;
  /// The meter's visuals: active exactly while the meter is on; may be unset.
  engine::Ref<engine::SceneObject> ContainerClickingToHide;
  /// The meter value, within [minValue, maxValue] after every change.
  float ValueSuccessClicking = 0;

  /// Switches the draining and the visuals on or off.
  void CallTurnOnClicking(bool _newState);
  /// One tap: the value rises by incrementStep, clamped. Every tap is worth the same step; the
  /// argument is kept for the callers' bindings and does not change it.
  void CallIncrementClicking(float _incrementValue);

  template <class F>
  void DeclareFields(F& f) {
    f("IsTurnOn", IsTurnOn);
    f("ContainerClickingToHide", ContainerClickingToHide);
    f("ValueSuccessClicking", ValueSuccessClicking).Range(minValue, maxValue);
  }

 protected:
  void OnFirstFrame() override { IsTurnOn = false; }
  void OnPhysicsStep() override;

 private:
  void AddClamped(float _change);
};
