// The humanoid rig: bones named and nested as clips expect them, placed by the proportions, dressed
// one by one as they are made, and found again by name in a copy.
#include "engine/render/humanoid_rig.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/core/scene_object.h"

using namespace engine;

namespace {

// Builds figures with BuildHumanoidRig, checks the transform tree against the references in the
// returned HumanoidRig, and then has FindHumanoidRig recover such references from a tree alone.
// The first test compares paths and local positions, the second records the order of the dressing
// callback, and the third searches a copy and an object without bones. ExpectNear compares
// positions component by component, so a failure shows the axis.
void ExpectNear(const Vector3& actual, const Vector3& expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
}

TEST(HumanoidRigTest, BonesAreNestedByNameAndPlacedByTheProportions) {
  Runtime runtime;
  SceneObject& holder = runtime.CreateObject("Holder");
  // The values set here all differ, so a bone placed by the wrong proportion cannot pass by
  // coincidence.
  HumanoidProportions p;
  p.legLength = 1.1f;
  p.spineRise = 0.05f;
  p.spineToNeck = 0.7f;
  p.spineToShoulder = 0.5f;
  p.shoulderOffset = 0.4f;
  p.hipOffset = 0.2f;
  p.upperArm = 0.35f;
  p.armSpread = 10;
  const HumanoidRig rig = BuildHumanoidRig(runtime, "Figure", p, &holder.GetTransform());

  // A fatal check, because the lines below dereference root.
  ASSERT_TRUE(rig.root);
  EXPECT_EQ(rig.root->Name(), "Figure");
  EXPECT_EQ(rig.root->GetTransform().Parent(), &holder.GetTransform());
  // Left bones have negative x, and a forearm hangs one upper arm length down its parent's y axis.
  // Positions are local, so the spread of the arms does not enter the forearm rows.
  const struct {
    const char* path;
    Ref<Transform> bone;
    Vector3 local;
  } bones[] = {
      {"Model/Hips", rig.hips, {0, 1.1f, 0}},
      {"Model/Hips/Spine", rig.spine, {0, 0.05f, 0}},
      {"Model/Hips/Spine/Head", rig.head, {0, 0.7f, 0}},
      {"Model/Hips/Spine/ArmL", rig.armL, {-0.4f, 0.5f, 0}},
      {"Model/Hips/Spine/ArmR", rig.armR, {0.4f, 0.5f, 0}},
      {"Model/Hips/Spine/ArmL/ForearmL", rig.forearmL, {0, -0.35f, 0}},
      {"Model/Hips/Spine/ArmR/ForearmR", rig.forearmR, {0, -0.35f, 0}},
      {"Model/Hips/LegL", rig.legL, {-0.2f, 0, 0}},
      {"Model/Hips/LegR", rig.legR, {0.2f, 0, 0}},
  };
  for (const auto& b : bones) {
    ASSERT_TRUE(b.bone) << b.path;
    // Comparing pointers proves two things at once: the path exists below the root, and the rig
    // refers to that very transform instead of another with the same name.
    EXPECT_EQ(rig.root->GetTransform().Find(b.path), b.bone.Get()) << b.path;
    ExpectNear(b.bone->LocalPosition(), b.local, b.path);
  }
  EXPECT_EQ(rig.model->GetTransform().LocalPosition(), Vector3(0, 0, 0));
  // The arms hang away from the body, each to its own side (-10 degrees reads as 350); the feet stay at
  // the root.
  EXPECT_NEAR(rig.armL->LocalEulerAngles().z, 350, 1e-3f);
  EXPECT_NEAR(rig.armR->LocalEulerAngles().z, 10, 1e-3f);
  // The hips stand legLength above the root and the legs have local y 0, so legs 1.1 long reach
  // down to the root's height.
  EXPECT_NEAR(rig.legL->Position().y - rig.root->GetTransform().Position().y, 1.1f, 1e-5f);
}

TEST(HumanoidRigTest, EachBoneIsDressedOnceAsSoonAsItExists) {
  Runtime runtime;
  std::vector<std::pair<HumanoidBone, std::string>> dressed;
  // Taken inside the callback, because the child count after the build would no longer tell when
  // the children were added.
  std::vector<int> childrenWhenDressed;
  const HumanoidRig rig = BuildHumanoidRig(runtime, "Figure", {}, nullptr, [&](HumanoidBone bone, SceneObject& object) {
    dressed.emplace_back(bone, object.Name());
    childrenWhenDressed.push_back(object.GetTransform().ChildCount());
  });
  // Comparing the whole sequence catches a missing, repeated or reordered call. Model and Hips are
  // absent since they are not dressed, and both upper arms come before the forearms.
  const std::vector<std::pair<HumanoidBone, std::string>> expected = {
      {HumanoidBone::Spine, "Spine"}, {HumanoidBone::Head, "Head"},         {HumanoidBone::ArmL, "ArmL"},
      {HumanoidBone::ArmR, "ArmR"},   {HumanoidBone::ForearmL, "ForearmL"}, {HumanoidBone::ForearmR, "ForearmR"},
      {HumanoidBone::LegL, "LegL"},   {HumanoidBone::LegR, "LegR"},
  };
  EXPECT_EQ(dressed, expected);
  for (int count : childrenWhenDressed) EXPECT_EQ(count, 0) << "a bone is dressed before its children are made";
  // Shows that the zeros above come from the moment of the call: the spine does have children once
  // the build is done.
  EXPECT_EQ(rig.spine->ChildCount(), 3) << "head and both arms";
}

TEST(HumanoidRigTest, ACopyIsFoundByItsBoneNamesAndMissingBonesStayNone) {
  Runtime runtime;
  const HumanoidRig original = BuildHumanoidRig(runtime, "Figure", {});
  SceneObject& copy = runtime.Instantiate(*original.root);
  const HumanoidRig found = FindHumanoidRig(copy);
  EXPECT_EQ(found.root.Get(), &copy);
  ASSERT_TRUE(found.forearmR);
  // Being below the copy and differing from the original's forearm rules out a reference that
  // still leads into the source figure.
  EXPECT_TRUE(found.forearmR->IsChildOf(copy.GetTransform()));
  EXPECT_NE(found.forearmR.Get(), original.forearmR.Get());
  EXPECT_TRUE(found.model && found.hips && found.spine && found.head && found.armL && found.armR && found.forearmL &&
              found.legL && found.legR);

  SceneObject& bare = runtime.CreateObject("Bare");
  const HumanoidRig none = FindHumanoidRig(bare);
  // The root is set to the object that was searched even when no bone is found, so a set root does
  // not mean a complete rig.
  EXPECT_EQ(none.root.Get(), &bare);
  EXPECT_FALSE(none.model);
  EXPECT_FALSE(none.hips);
  EXPECT_FALSE(none.legR);
}

}  // namespace
