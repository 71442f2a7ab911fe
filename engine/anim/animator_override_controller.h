// AnimatorOverrideController: plays the graph of another runtime controller with some of its clips
// replaced, each named by the clip it replaces (one character's own walk or hit in a graph that many
// share).
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/animator_state_graph.h"

namespace engine {

class AnimatorOverrideController final : public RuntimeAnimatorController {
 public:
  /// Built on `base` (a graph or another override, whose replacements show through); null plays nothing.
  explicit AnimatorOverrideController(std::shared_ptr<RuntimeAnimatorController> base);

  const std::shared_ptr<RuntimeAnimatorController>& Base() const { return base_; }

  /// Plays `clip` wherever the graph names the clip called `originalName`; null removes the
  /// replacement. Animators playing this controller see the change at their next evaluation.
  void SetClip(std::string_view originalName, std::shared_ptr<AnimationClip> clip);
  /// The replacement for `originalName`, or nullptr.
  std::shared_ptr<AnimationClip> GetClip(std::string_view originalName) const;

  const AnimatorStateGraph* Graph() const override { return base_ ? base_->Graph() : nullptr; }
  std::shared_ptr<AnimationClip> Resolve(const std::shared_ptr<AnimationClip>& original) const override;
  /// Both this controller's and its base's revisions only grow: the greater changes with either.
  uint64_t ClipsRevision() const override {
    return base_ ? std::max(clipsRevision_, base_->ClipsRevision()) : clipsRevision_;
  }

 private:
  std::shared_ptr<RuntimeAnimatorController> base_;
  uint64_t clipsRevision_ = NextClipsRevision();
  std::map<std::string, std::shared_ptr<AnimationClip>, std::less<>> overrides_;
};

}  // namespace engine
