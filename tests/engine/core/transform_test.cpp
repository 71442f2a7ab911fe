// World rotations along a parent chain: a child's world rotation is its parent's followed by its
// own, which only shows when the two turn about different axes (turns about one axis commute).
#include "engine/core/transform.h"

#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"

using namespace engine;

namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
  EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

}  // namespace

TEST(TransformTest, AChildTurnedAboutAnotherAxisThanItsParentTurnsInTheParentsFrame) {
  Runtime runtime;
  Transform& parent = runtime.CreateObject("Parent").GetTransform();
  Transform& child = runtime.CreateObject("Child").GetTransform();
  child.SetParent(&parent, false);
  parent.SetLocalEulerAngles({0, 90, 0});  // forward (+z) turns to +x
  child.SetLocalEulerAngles({90, 0, 0});   // in the parent: forward turns down (-y)

  // The child's own turn points it down; the parent's yaw leaves down as down, and its up (+y in
  // the parent) becomes forward in the parent, +x in the world.
  ExpectNear(child.Forward(), {0, -1, 0});
  ExpectNear(child.Up(), {1, 0, 0});
  ExpectNear(child.Right(), parent.Rotation() * (child.LocalRotation() * kRight));
  // The matrix and the rotation agree: a point ahead of the child lies below it.
  ExpectNear(child.TransformPoint({0, 0, 1}), child.Position() + Vector3(0, -1, 0));
  ExpectNear(child.TransformDirection({0, 0, 1}), {0, -1, 0});
  ExpectNear(child.InverseTransformDirection({0, -1, 0}), {0, 0, 1});

  // Setting the world rotation back gives the local one that was set.
  const Quaternion world = child.Rotation();
  child.SetLocalRotation(Quaternion(1, 0, 0, 0));
  child.SetRotation(world);
  ExpectNear(child.LocalRotation() * kForward, EulerDegrees({90, 0, 0}) * kForward);
  ExpectNear(child.LocalRotation() * kUp, EulerDegrees({90, 0, 0}) * kUp);
}
