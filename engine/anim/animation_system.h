// AnimationSystem: evaluates every enabled animator of a runtime once per frame, at frame step 7
// before the late-frame hooks, so late-frame work sees this frame's poses and consumed triggers.
#pragma once

#include <vector>

#include "engine/core/runtime.h"

namespace engine {

class Animator;

class AnimationSystem final : public FrameSystem {
 public:
  /// The system of a runtime, made and handed to it on first use (animators do so when enabled).
  static AnimationSystem& Of(Runtime& runtime);
  /// The system of a runtime if one has been made, else nullptr.
  static AnimationSystem* Find(const Runtime& runtime);

  /// Animators evaluated each frame, in the order they were enabled.
  int AnimatorCount() const;

  void EvaluateAnimation() override;

 private:
  friend class Animator;
  AnimationSystem() = default;
  void Add(Animator& animator);
  /// Safe while the animators are evaluated: the slot is emptied and compacted afterwards.
  void Remove(Animator& animator);

  std::vector<Animator*> animators_;
  bool evaluating_ = false;
};

}  // namespace engine
