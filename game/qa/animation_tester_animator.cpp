/*
 * Fires the "Play" trigger on an animator that is either assigned or taken from this object.
 */
#include "game/qa/animation_tester_animator.h"

#include "engine/core/scene_object.h"

void AnimationTester_Animator::Init() {
  if (!animator) animator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
}

void AnimationTester_Animator::Play() {
  if (engine::Animator* target = animator.Get()) target->SetTrigger("Play");
}
