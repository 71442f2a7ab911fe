#include "game/art/pickup_clips.h"

using namespace engine;

namespace art {
namespace {

using namespace pickup_clips;

struct Made {
  std::shared_ptr<AnimationClip> sway;
  std::shared_ptr<AnimatorStateGraph> graph;
};

std::shared_ptr<AnimationClip> MakeSway() {
  auto clip = AnimationClip::Create(kSway, kSwayLength, true);
  // Euler keys blend as values, so a whole turn cannot loop smoothly; a wide sway reads as one.
  clip->AddRotationKey(kModelBone, 0, {0, -40, 0});
  clip->AddRotationKey(kModelBone, kSwayLength / 2, {0, 40, 0});
  const float q = kSwayLength / 4;
  clip->AddOffsetKey(kModelBone, 0, {0, 0, 0});
  clip->AddOffsetKey(kModelBone, q, {0, 0.12f, 0});
  clip->AddOffsetKey(kModelBone, 2 * q, {0, 0, 0});
  clip->AddOffsetKey(kModelBone, 3 * q, {0, 0.12f, 0});
  return clip;
}

Made Make() {
  Made made;
  made.sway = MakeSway();
  made.graph = AnimatorStateGraph::Create(kGraph);
  made.graph->AddState("Sway", made.sway);
  return made;
}

}  // namespace

std::shared_ptr<AnimatorStateGraph> RegisterPickupAnimations() {
  static const Made made = Make();
  return made.graph;
}

}  // namespace art
