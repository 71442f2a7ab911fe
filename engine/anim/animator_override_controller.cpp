/*
 * Swaps single clips of another controller's graph: replacements are kept by the original clip's
 * name, and every change draws a new clips revision, which tells players to resolve their clips
 * again.
 */
#include "engine/anim/animator_override_controller.h"

namespace engine {

AnimatorOverrideController::AnimatorOverrideController(std::shared_ptr<RuntimeAnimatorController> base)
    : base_(std::move(base)) {}

void AnimatorOverrideController::SetClip(std::string_view originalName, std::shared_ptr<AnimationClip> clip) {
  clipsRevision_ = NextClipsRevision();
  if (!clip) {
    if (auto it = overrides_.find(originalName); it != overrides_.end()) overrides_.erase(it);
    return;
  }
  overrides_.insert_or_assign(std::string(originalName), std::move(clip));
}

std::shared_ptr<AnimationClip> AnimatorOverrideController::GetClip(std::string_view originalName) const {
  auto it = overrides_.find(originalName);
  return it == overrides_.end() ? nullptr : it->second;
}

std::shared_ptr<AnimationClip> AnimatorOverrideController::Resolve(
    const std::shared_ptr<AnimationClip>& original) const {
  if (!original) return nullptr;
  // The lookup uses the original's name, nearest controller first, so an outer override hides its
  // base's choice and a replacement is not itself replaced.
  if (auto it = overrides_.find(original->Name()); it != overrides_.end()) return it->second;
  return base_ ? base_->Resolve(original) : original;
}

}  // namespace engine
