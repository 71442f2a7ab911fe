// BoostLegsObj: the boost gate. Passing it changes the runner's legs by percentOfIncrement percent
// (a negative value shrinks them), pops the change up as a number such as "+5", and removes the
// gate's model; a gate can also deal the hit feedback and slow-down.
#pragma once

#include <string>

#include "engine/core/ref.h"
#include "engine/core/required_references.h"
#include "engine/core/scene_object.h"
#include "engine/render/particle_system.h"
#include "game/track/interact_obj.h"
#include "game/track/text_effect.h"

class BoostLegsObj : public InteractObj {
 public:
  /// onlyUiIntShow's value for "compute the shown number".
  static constexpr int defaultValue = -1;
  static constexpr const char* positiveprefix = "+";
  /// A negative number brings its own minus sign.
  static constexpr const char* negativeprefix = "";

  /// The floating text that shows the change.
  engine::Ref<TextEffect> currentTextEffectPrefab;
  /// Also plays the hit feedback (damage flash, medium pulse, one slow-down step) on passing.
  bool isCalledSlowandUiDamage = false;
  /// Played when the boost is applied; may be unset.
  engine::Ref<engine::ParticleSystem> fxOfBoost;
  /// Percent handed to the runner's legs; negative shrinks them.
  float percentOfIncrement = 0;
  /// Shown instead of the computed number, unless defaultValue.
  int onlyUiIntShow = defaultValue;
  /// The gate's visible model, destroyed when the gate is used.
  engine::Ref<engine::SceneObject> boostModelObject;

  /// Base step, a light pulse, then ToBoost().
  void CommunicateFunc() override;
  /// Shows the change, applies it to the runner's legs, plays fxOfBoost, deals the hit feedback when
  /// asked, and destroys the model.
  void ToBoost();
  /// The number shown: onlyUiIntShow, or the whole percent divided by defaultCratnostValue, both
  /// truncated toward zero.
  std::string ValueToShow() const;
  /// "+" for zero and above, "" below.
  static std::string ReturnPrefixText(float _value);

  template <class F>
  void DeclareFields(F& f) {
    InteractObj::DeclareFields(f);
    f.Required("currentTextEffectPrefab", currentTextEffectPrefab);
    f("isCalledSlowandUiDamage", isCalledSlowandUiDamage);
    f("fxOfBoost", fxOfBoost);
    f("percentOfIncrement", percentOfIncrement);
    f("onlyUiIntShow", onlyUiIntShow);
    f.Required("boostModelObject", boostModelObject);
  }

 private:
  /// Percent per shown unit; fixed for every gate.
  int defaultCratnostValue = 5;
  engine::RequiredReferences required;
};
