// CustomOverrideAnimator: picks a character's clip by a coefficient (the run by leg length, a boss's
// hit by its hit counter): with n clips, entry i serves coefficients from i / n up to (i + 1) / n, and
// replaces one clip slot of the animator's graph through an override controller.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_override_controller.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/required_references.h"

class CustomOverrideAnimator : public engine::Component {
 public:
  /// The character's animator.
  engine::Ref<engine::Animator> currentAnimator;
  /// Clips by coefficient, lowest first; scene files name them.
  std::vector<std::shared_ptr<engine::AnimationClip>> animationsClip;
  /// Name of the graph's clip that the chosen clip replaces.
  std::string animationNameToOverride;
  /// Made at the first frame on the animator's present controller; none before.
  std::shared_ptr<engine::AnimatorOverrideController> animatorOverrideController;

  /// Number of clips.
  int GetCountOfAnimClips() const { return static_cast<int>(animationsClip.size()); }
  /// Index = clamp(trunc(clip count × _coeff), 0, count − 1), then SetNewOverrideClip; nothing
  /// without clips.
  void CallAnimationByCoeff(float _coeff);
  /// Once the override controller exists: plays animationsClip[_index] in place of the slot and
  /// hands the controller to the animator. An index outside the list is ignored.
  void SetNewOverrideClip(int _index);

  template <class F>
  void DeclareFields(F& f) {
    f.Required("currentAnimator", currentAnimator);
    f.Property(
        "animationsClip", [this] { return ClipNames(); },
        [this](const std::vector<std::string>& names) { SetClipsByName(names); });
    f("animationNameToOverride", animationNameToOverride);
  }

 protected:
  void OnFirstFrame() override { Init(); }
  /// Builds the override controller on the animator's present controller.
  void Init();

 private:
  std::vector<std::string> ClipNames() const;
  void SetClipsByName(const std::vector<std::string>& names);

  engine::RequiredReferences required;
};
