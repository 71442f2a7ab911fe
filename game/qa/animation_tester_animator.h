// AnimationTester_Animator: a button-bound trigger for trying an animator's "Play" transition in a
// scene without game code.
#pragma once

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

class AnimationTester_Animator : public engine::Component {
 public:
  /// The animator to trigger; none: Init takes the one on this object.
  engine::Ref<engine::Animator> animator;

  /// Takes this object's animator when none is set.
  void Init();
  /// Sets the trigger "Play"; nothing without an animator.
  void Play();

  template <class F>
  void DeclareFields(F& f) {
    f("animator", animator);
  }
};
