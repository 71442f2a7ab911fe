/*
 * Swaps the clip in one named slot of an animator according to a coefficient. Init must first wrap
 * the animator's controller in an override controller; until then, choosing a clip does nothing.
 * CallAnimationByCoeff turns the coefficient into a list index and SetNewOverrideClip applies it.
 */
#include "game/player/custom_override_animator.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"

void CustomOverrideAnimator::Init() {
  engine::Animator* animator = required.Get(currentAnimator, *this, "currentAnimator");
  // Without an animator the override controller is not created here.
  if (!animator) return;
  animatorOverrideController =
      std::make_shared<engine::AnimatorOverrideController>(animator->GetRuntimeAnimatorController());
}

void CustomOverrideAnimator::CallAnimationByCoeff(float _coeff) {
  const int count = GetCountOfAnimClips();
  if (count == 0) return;
  // Clamped as a float before truncating, so that no coefficient (not even NaN) leaves the list.
  const float scaled = static_cast<float>(count) * _coeff;
  // With 4 clips, 0.6 scales to 2.4 and picks index 2, while 1.0 scales to 4 and is held at 3.
  // Negative values and NaN fail both tests and keep 0.
  int index = 0;
  if (scaled >= static_cast<float>(count)) {
    index = count - 1;
  } else if (scaled > 0) {
    index = static_cast<int>(scaled);
  }
  SetNewOverrideClip(index);
}

void CustomOverrideAnimator::SetNewOverrideClip(int _index) {
  if (!animatorOverrideController || _index < 0 || _index >= GetCountOfAnimClips()) return;
  animatorOverrideController->SetClip(animationNameToOverride, animationsClip[static_cast<size_t>(_index)]);
  if (engine::Animator* animator = required.Get(currentAnimator, *this, "currentAnimator"))
    animator->SetRuntimeAnimatorController(animatorOverrideController);
}

std::vector<std::string> CustomOverrideAnimator::ClipNames() const {
  std::vector<std::string> names;
  // An empty entry gives an empty name, which SetClipsByName takes back without a warning, so
  // positions survive a round trip.
  for (const std::shared_ptr<engine::AnimationClip>& clip : animationsClip) names.push_back(clip ? clip->Name() : "");
  return names;
}

void CustomOverrideAnimator::SetClipsByName(const std::vector<std::string>& names) {
  animationsClip.clear();
  for (const std::string& name : names) {
    std::shared_ptr<engine::AnimationClip> clip = engine::AnimationClip::Find(name);
    // Kept as an empty entry, so the other clips keep their places; choosing it plays the slot's own clip.
    if (!clip && !name.empty())
      engine::Log::Warning("CustomOverrideAnimator: no animation clip named \"" + name + "\"", &Owner());
    animationsClip.push_back(std::move(clip));
  }
}
