#include "game/art/text_pop_clips.h"

using namespace engine;

namespace art {
namespace {

using namespace text_pop_clips;

struct Made {
  std::shared_ptr<AnimationClip> show;
  std::shared_ptr<AnimatorStateGraph> graph;
};

std::shared_ptr<AnimationClip> MakeShow() {
  auto clip = AnimationClip::Create(kShow, kShowLength, false);
  // Up past its mark and back, a short float, then off upwards out of the picture: a runner on long
  // legs brings the follow camera over the gate about a second later, and a label still hanging
  // there would sweep past its lens huge and skewed.
  clip->AddOffsetKey(kLabelBone, 0, {0, 0, 0});
  clip->AddOffsetKey(kLabelBone, 0.12f, {0, 0.45f, 0});
  clip->AddOffsetKey(kLabelBone, 0.22f, {0, 0.35f, 0});
  clip->AddOffsetKey(kLabelBone, 0.5f, {0, 0.7f, 0});
  clip->AddOffsetKey(kLabelBone, kShowLength, {0, 14, 0});
  // From lying flat to standing with a little overshoot.
  clip->AddRotationKey(kLabelBone, 0, {85, 0, 0});
  clip->AddRotationKey(kLabelBone, 0.12f, {-12, 0, 0});
  clip->AddRotationKey(kLabelBone, 0.22f, {0, 0, 0});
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

}  // namespace art
