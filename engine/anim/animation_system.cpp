/*
 * Keeps the list of animators that are switched on and steps them once per pass with the frame's
 * delta time. The list does not own its entries, so an animator takes itself off before it dies.
 * While a pass runs, removal only empties a slot, and the sweep after the loop closes the gaps.
 */
#include "engine/anim/animation_system.h"

#include <algorithm>
#include <memory>

#include "engine/anim/animator.h"
#include "engine/core/time.h"

namespace engine {

AnimationSystem& AnimationSystem::Of(Runtime& runtime) {
  if (AnimationSystem* system = runtime.FindSystem<AnimationSystem>()) return *system;
  return static_cast<AnimationSystem&>(runtime.AdoptSystem(std::unique_ptr<AnimationSystem>(new AnimationSystem())));
}

AnimationSystem* AnimationSystem::Find(const Runtime& runtime) { return runtime.FindSystem<AnimationSystem>(); }

int AnimationSystem::AnimatorCount() const {
  return static_cast<int>(std::count_if(animators_.begin(), animators_.end(), [](Animator* a) { return a; }));
}

void AnimationSystem::EvaluateAnimation() {
  evaluating_ = true;
  // Animators enabled by a controller during the pass wait for the next frame.
  const size_t count = animators_.size();
  // Indexed rather than iterated, because an animator added during the pass may make the vector
  // reallocate.
  for (size_t i = 0; i < count; ++i)
    if (Animator* animator = animators_[i]) animator->Evaluate(Time::deltaTime);
  evaluating_ = false;
  std::erase(animators_, nullptr);
}

void AnimationSystem::Add(Animator& animator) {
  if (std::find(animators_.begin(), animators_.end(), &animator) == animators_.end()) animators_.push_back(&animator);
}

void AnimationSystem::Remove(Animator& animator) {
  auto it = std::find(animators_.begin(), animators_.end(), &animator);
  if (it == animators_.end()) return;
  if (evaluating_) {
    *it = nullptr;
  } else {
    animators_.erase(it);
  }
}

}  // namespace engine
