// RoamingCharacter: the runner's lean into its steering. Each physics step the offset decays towards
// zero and a sideways input pulls it towards (x, x, coeffOfFkSet × x) degrees; the forward-kinematics
// offset turns the upper body by it on top of the animated pose.
#pragma once

#include "engine/anim/fk_offset.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/required_references.h"

class RoamingCharacter : public engine::Component {
 public:
  /// Degrees of the third offset angle per unit of sideways input.
  float coeffOfFkSet = 140;
  /// The present offset, Euler degrees.
  engine::Vector3 targetOffset{0, 0, 0};
  /// Input length above which the input pulls the offset.
  float threshHoldMagnitude = 0.02f;
  /// Share by which the offset decays towards zero per call (used clamped to [0, 1]).
  float lerpValueOfBones = 0.05f;
  /// Share by which the input pulls the offset per call (used clamped to [0, 1]).
  float lerpOfTargetAndSet = 0.05f;
  /// Turns the character's bones by the offset.
  engine::Ref<engine::FkOffset> characterFkOffset;

  /// Decays the offset, lets an input longer than the threshold pull it, and hands it to the bones.
  void SetFkOffsetCharacter(engine::Vector2 _inputedVector);

  template <class F>
  void DeclareFields(F& f) {
    f("coeffOfFkSet", coeffOfFkSet);
    f("threshHoldMagnitude", threshHoldMagnitude);
    f("lerpValueOfBones", lerpValueOfBones);
    f("lerpOfTargetAndSet", lerpOfTargetAndSet);
    f.Required("characterFkOffset", characterFkOffset);
  }

 private:
  engine::RequiredReferences required;
};
