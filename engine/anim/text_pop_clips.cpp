#include "engine/anim/text_pop_clips.h"

namespace engine {
namespace {

using namespace text_pop_clips;

struct Made {
  std::shared_ptr<AnimationClip> show;
  std::shared_ptr<AnimatorStateGraph> graph;
};

std::shared_ptr<AnimationClip> MakeShow() {
  auto clip = AnimationClip::Create(kShow, kShowLength, false);
  // Up past its mark and back, then a slow rise that quickens as it leaves.
  clip->AddOffsetKey(kLabelBone, 0, {0, 0, 0});
  clip->AddOffsetKey(kLabelBone, 0.12f, {0, 0.45f, 0});
  clip->AddOffsetKey(kLabelBone, 0.22f, {0, 0.35f, 0});
  clip->AddOffsetKey(kLabelBone, 0.9f, {0, 1.1f, 0});
  clip->AddOffsetKey(kLabelBone, kShowLength, {0, 1.8f, 0});
  // From lying flat to standing with a little overshoot; at the end a quarter turn about the
  // vertical shows the camera behind the runner only the label's edge.
  clip->AddRotationKey(kLabelBone, 0, {85, 0, 0});
  clip->AddRotationKey(kLabelBone, 0.12f, {-12, 0, 0});
  clip->AddRotationKey(kLabelBone, 0.22f, {0, 0, 0});
  clip->AddRotationKey(kLabelBone, 0.85f, {0, 0, 0});
  clip->AddRotationKey(kLabelBone, kShowLength, {0, 90, 0});
  return clip;
}

Made Make() {
  Made made;
  made.show = MakeShow();
  made.graph = AnimatorStateGraph::Create(kGraph);
  // Before the first pop the label rests where the scene put it.
  made.graph->AddState("Idle", nullptr);
  made.graph->AddState("Show", made.show);
  made.graph->AddTransition({"", "Show", {{AnimatorCondition::Kind::Trigger, kShowTrigger}}, 0});
  return made;
}

}  // namespace

std::shared_ptr<AnimatorStateGraph> RegisterTextPopAnimations() {
  static const Made made = Make();
  return made.graph;
}

}  // namespace engine
