// World rotations along a parent chain: a child's world rotation is its parent's followed by its
// own, which only shows when the two turn about different axes (turns about one axis commute).
#include "engine/core/transform.h"

#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <string_view>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"

using namespace engine;

namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
  EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

/// The world matrix worked out from nothing but the local values along the chain.
Matrix4 WorldFromScratch(const Transform& t) {
  const Matrix4 local = glm::translate(Matrix4(1), t.LocalPosition()) * glm::mat4_cast(t.LocalRotation()) *
                        glm::scale(Matrix4(1), t.LocalScale());
  return t.Parent() ? WorldFromScratch(*t.Parent()) * local : local;
}

Quaternion RotationFromScratch(const Transform& t) {
  return t.Parent() ? RotationFromScratch(*t.Parent()) * t.LocalRotation() : t.LocalRotation();
}

/// Writes a transform's declared fields the way a loader does, past its setters.
struct FieldWriter {
  Vector3 position;
  void operator()(std::string_view name, Vector3& value) const {
    if (name == "position") value = position;
  }
  template <class T>
  void operator()(std::string_view, T&) const {}
};

}  // namespace

TEST(TransformTest, TheWorldPlacementFollowsEveryChangeAlongTheChain) {
  Runtime runtime;
  Transform& top = runtime.CreateObject("Top").GetTransform();
  Transform& middle = runtime.CreateObject("Middle").GetTransform();
  Transform& leaf = runtime.CreateObject("Leaf").GetTransform();
  Transform& other = runtime.CreateObject("Other").GetTransform();
  middle.SetParent(&top, false);
  leaf.SetParent(&middle, false);
  other.SetPosition({-3, 1, 0});
  leaf.SetLocalPosition({0.5f, 1, 2});
  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  const Change changes[] = {
      {"the top moves",
       [&] {
         top.SetPosition({1, 2, 3});
       }},
      {"the top turns",
       [&] {
         top.SetLocalEulerAngles({0, 90, 0});
       }},
      {"the middle grows",
       [&] {
         middle.SetLocalScale({2, 1, 0.5f});
       }},
      {"the middle turns",
       [&] {
         middle.SetLocalEulerAngles({30, 0, 10});
       }},
      {"the leaf moves in the world",
       [&] {
         leaf.SetPosition({4, 4, 4});
       }},
      {"the leaf turns in the world",
       [&] {
         leaf.SetRotation(EulerDegrees({0, 0, 45}));
       }},
      {"the top is moved back to the same place", [&] { top.SetPosition(top.Position()); }},
      {"the middle goes under another parent", [&] { middle.SetParent(&other, false); }},
      {"the new parent moves",
       [&] {
         other.SetLocalPosition({0, -2, 7});
       }},
      {"the middle's position is written as a field",
       [&] {
         FieldWriter writer{{9, 8, 7}};
         middle.DeclareFields(writer);
       }},
      {"the middle goes to the top of the scene", [&] { middle.SetParent(nullptr, true); }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    // Asked for before the change, so a kept placement that went stale would show.
    (void)leaf.Position();
    (void)leaf.Rotation();
    (void)leaf.WorldToLocalMatrix();
    change.apply();
    const Matrix4 expected = WorldFromScratch(leaf);
    EXPECT_EQ(leaf.LocalToWorldMatrix(), expected);
    EXPECT_EQ(leaf.Rotation(), RotationFromScratch(leaf));
    EXPECT_EQ(leaf.Position(), Vector3(WorldFromScratch(middle) * Vector4(leaf.LocalPosition(), 1)));
    EXPECT_EQ(leaf.WorldToLocalMatrix(), glm::inverse(expected));
    ExpectNear(leaf.InverseTransformPoint(leaf.TransformPoint({1, 2, 3})), {1, 2, 3});
  }
}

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
