/*
 * Creates the bones as nested scene objects and gathers references to them, either while building
 * or later by path lookup. Both functions fill the same HumanoidRig, so the names and nesting used
 * in the build must match the paths used in the lookup; change them together. The dress callback
 * runs between creation steps, so it meets only the bones made so far: the spine is dressed before
 * the head exists.
 */
#include "engine/render/humanoid_rig.h"

#include <utility>

#include "engine/core/scene_object.h"
#include "engine/render/build_helpers.h"

namespace engine {

HumanoidRig BuildHumanoidRig(Runtime& runtime, std::string name, const HumanoidProportions& proportions,
                             Transform* parent, const DressHumanoidBone& dress) {
  const HumanoidProportions& p = proportions;
  auto bone = [&](const char* boneName, SceneObject& of, const Vector3& position) -> SceneObject& {
    return CreateChild(runtime, boneName, &of.GetTransform(), position);
  };
  auto dressed = [&](HumanoidBone which, SceneObject& object) {
    // Calling an empty std::function throws, and the default argument is empty, so this test lets
    // a rig be built bare.
    if (dress) dress(which, object);
  };

  HumanoidRig rig;
  SceneObject& root = CreateChild(runtime, std::move(name), parent);
  SceneObject& model = bone("Model", root, {0, 0, 0});
  SceneObject& hips = bone("Hips", model, {0, p.legLength, 0});
  SceneObject& spine = bone("Spine", hips, {0, p.spineRise, 0});
  dressed(HumanoidBone::Spine, spine);
  // With the default proportions the head ends up 0.8 + 0.02 + 0.6 = 1.42 above the root.
  SceneObject& head = bone("Head", spine, {0, p.spineToNeck, 0});
  dressed(HumanoidBone::Head, head);

  SceneObject& armL = bone("ArmL", spine, {-p.shoulderOffset, p.spineToShoulder, 0});
  SceneObject& armR = bone("ArmR", spine, {p.shoulderOffset, p.spineToShoulder, 0});
  dressed(HumanoidBone::ArmL, armL);
  dressed(HumanoidBone::ArmR, armR);
  SceneObject& forearmL = bone("ForearmL", armL, {0, -p.upperArm, 0});
  SceneObject& forearmR = bone("ForearmR", armR, {0, -p.upperArm, 0});
  dressed(HumanoidBone::ForearmL, forearmL);
  dressed(HumanoidBone::ForearmR, forearmR);
  // Set after dressing, so this replaces any local rotation a callback gave the arm. The signs
  // mirror the sides: -8 degrees about z swings a hanging left arm towards -x, away from the body.
  armL.GetTransform().SetLocalEulerAngles({0, 0, -p.armSpread});
  armR.GetTransform().SetLocalEulerAngles({0, 0, p.armSpread});

  SceneObject& legL = bone("LegL", hips, {-p.hipOffset, 0, 0});
  SceneObject& legR = bone("LegR", hips, {p.hipOffset, 0, 0});
  dressed(HumanoidBone::LegL, legL);
  dressed(HumanoidBone::LegR, legR);

  rig.root = root;
  rig.model = model;
  rig.hips = hips.GetTransform();
  rig.spine = spine.GetTransform();
  rig.head = head.GetTransform();
  rig.armL = armL.GetTransform();
  rig.armR = armR.GetTransform();
  rig.forearmL = forearmL.GetTransform();
  rig.forearmR = forearmR.GetTransform();
  rig.legL = legL.GetTransform();
  rig.legR = legR.GetTransform();
  return rig;
}

HumanoidRig FindHumanoidRig(SceneObject& root) {
  HumanoidRig rig;
  rig.root = root;
  Transform& t = root.GetTransform();
  auto bone = [&](const char* path) { return Ref<Transform>(t.Find(path)); };
  // Owner() is reached through the found transform, so a missing model must be tested for here.
  if (Transform* model = t.Find("Model")) rig.model = model->Owner();
  rig.hips = bone("Model/Hips");
  rig.spine = bone("Model/Hips/Spine");
  rig.head = bone("Model/Hips/Spine/Head");
  rig.armL = bone("Model/Hips/Spine/ArmL");
  rig.armR = bone("Model/Hips/Spine/ArmR");
  rig.forearmL = bone("Model/Hips/Spine/ArmL/ForearmL");
  rig.forearmR = bone("Model/Hips/Spine/ArmR/ForearmR");
  rig.legL = bone("Model/Hips/LegL");
  rig.legR = bone("Model/Hips/LegR");
  return rig;
}

}  // namespace engine
