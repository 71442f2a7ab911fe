// World placements along a parent chain: what is kept of them follows every change on the chain,
// and a child's world rotation is its parent's followed by its own, which only shows when the two
// turn about different axes (turns about one axis commute).
#include "engine/core/transform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <random>
#include <string_view>
#include <vector>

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

Vector3 LossyScaleFromScratch(const Transform& t) {
  return t.Parent() ? LossyScaleFromScratch(*t.Parent()) * t.LocalScale() : t.LocalScale();
}

Vector3 PositionFromScratch(const Transform& t) {
  return t.Parent() ? Vector3(WorldFromScratch(*t.Parent()) * Vector4(t.LocalPosition(), 1)) : t.LocalPosition();
}

uint64_t WorldVersionFromScratch(const Transform& t) {
  uint64_t version = 0;
  for (const Transform* on = &t; on; on = on->Parent()) version = std::max(version, on->LocalVersion());
  return version;
}

/// Equal to the bit: a kept value must be the one working it out again gives, not a near one.
template <class T>
::testing::AssertionResult SameBits(const T& actual, const T& expected) {
  if (std::memcmp(&actual, &expected, sizeof(T)) == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "differs from the value worked out from the local values";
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

/// Writes every declared field with what it holds already.
struct SameValueWriter {
  template <class T>
  void operator()(std::string_view, T& value) const {
    const T held = value;
    value = held;
  }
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

TEST(TransformTest, KeptWorldValuesMatchTheLocalValuesAfterAnyMixOfChangesAndReads) {
  // A small forest changed and read in a random order: a kept value that a change failed to mark
  // as out of date (on the transform itself, a child or a grandchild; at the top or below it) shows
  // as a difference from the value worked out again from the local values.
  Runtime runtime;
  std::vector<Transform*> all;
  for (int i = 0; i < 9; ++i) all.push_back(&runtime.CreateObject("T" + std::to_string(i)).GetTransform());
  all[1]->SetParent(all[0], false);
  all[2]->SetParent(all[1], false);
  all[3]->SetParent(all[2], false);
  all[4]->SetParent(all[0], false);
  all[6]->SetParent(all[5], false);
  all[7]->SetParent(all[6], false);

  std::mt19937 random(20270104);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  auto number = [&] { return static_cast<float>(pick(801) - 400) / 100.0f; };
  auto point = [&] { return Vector3(number(), number(), number()); };
  auto turn = [&] { return glm::normalize(Quaternion(number() + 5, number(), number(), number())); };
  auto size = [&] {
    auto one = [&] { return (pick(2) ? 1.0f : -1.0f) * static_cast<float>(pick(8) + 1) / 4.0f; };
    return Vector3(one(), one(), one());
  };
  auto any = [&]() -> Transform& { return *all[static_cast<size_t>(pick(static_cast<int>(all.size())))]; };

  const std::function<void(Transform&)> changes[] = {
      [&](Transform& t) { t.SetLocalPosition(point()); },
      [&](Transform& t) { t.SetLocalRotation(turn()); },
      [&](Transform& t) { t.SetLocalScale(size()); },
      [&](Transform& t) { t.SetPosition(point()); },
      [&](Transform& t) { t.SetRotation(turn()); },
      [&](Transform& t) { t.SetPositionAndRotation(point(), turn()); },
      [&](Transform& t) { t.SetLocalPlacement(point(), turn(), size()); },
      [&](Transform& t) {
        FieldWriter writer{point()};
        t.DeclareFields(writer);
      },
      [&](Transform& t) {
        Transform* parent = &any();
        if (parent == &t || parent->IsChildOf(t) || pick(4) == 0) parent = nullptr;
        t.SetParent(parent, pick(2) == 0);
      },
      [&](Transform& t) {
        // A copy's local values are copied in past the setters, under a parent already read.
        if (all.size() > 16) return;
        Transform* parent = &any();
        if (parent->IsChildOf(t)) parent = nullptr;  // a tree copied into itself would never end
        if (parent) (void)parent->Position();
        SceneObject& copy = runtime.Instantiate(t.Owner(), parent);
        std::vector<Transform*> added{&copy.GetTransform()};
        for (size_t i = 0; i < added.size(); ++i)
          for (Transform* child : added[i]->Children()) added.push_back(child);
        all.insert(all.end(), added.begin(), added.end());
      },
  };
  const std::function<void(const Transform&)> reads[] = {
      [](const Transform& t) { (void)t.Position(); },
      [](const Transform& t) { (void)t.Rotation(); },
      [](const Transform& t) { (void)t.LocalToWorldMatrix(); },
      [](const Transform& t) { (void)t.WorldToLocalMatrix(); },
      [](const Transform& t) { (void)t.WorldVersion(); },
      [](const Transform& t) { (void)t.LossyScale(); },
  };
  for (int step = 0; step < 2000; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    for (int r = pick(6); r > 0; --r) reads[pick(static_cast<int>(std::size(reads)))](any());
    changes[pick(static_cast<int>(std::size(changes)))](any());
    // A few at a time: checking reads too, and checking everything would leave nothing unread.
    for (int checked = 0; checked < 2; ++checked) {
      const Transform* t = &any();
      SCOPED_TRACE(t->Owner().Path());
      ASSERT_TRUE(SameBits(t->LocalToWorldMatrix(), WorldFromScratch(*t)));
      ASSERT_TRUE(SameBits(t->WorldToLocalMatrix(), glm::inverse(WorldFromScratch(*t))));
      ASSERT_TRUE(SameBits(t->Position(), PositionFromScratch(*t)));
      ASSERT_TRUE(SameBits(t->Rotation(), RotationFromScratch(*t)));
      ASSERT_TRUE(SameBits(t->LossyScale(), LossyScaleFromScratch(*t)));
      ASSERT_EQ(t->WorldVersion(), WorldVersionFromScratch(*t));
    }
  }
}

TEST(TransformTest, ACombinedSetterPlacesAsTheSingleSettersDoWithOneNewVersion) {
  struct Case {
    const char* what;
    std::function<void(Transform&)> combined;
    std::function<void(Transform&)> single;
  };
  const Vector3 position{1.5f, -2, 0.25f};
  const Quaternion rotation = glm::normalize(Quaternion(0.9f, 0.1f, -0.3f, 0.2f));
  const Vector3 scale{2, 0.5f, -1};
  const Case cases[] = {
      {"world position and rotation", [&](Transform& t) { t.SetPositionAndRotation(position, rotation); },
       [&](Transform& t) {
         t.SetPosition(position);
         t.SetRotation(rotation);
       }},
      {"local position, rotation and scale", [&](Transform& t) { t.SetLocalPlacement(position, rotation, scale); },
       [&](Transform& t) {
         t.SetLocalPosition(position);
         t.SetLocalRotation(rotation);
         t.SetLocalScale(scale);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Runtime runtime;
    // Two like chains under a turned, scaled, moved parent, so world -> local is not a plain copy.
    Transform* leaves[2];
    for (Transform*& leaf : leaves) {
      Transform& parent = runtime.CreateObject("Parent").GetTransform();
      parent.SetLocalPlacement({3, 1, -2}, EulerDegrees({10, 70, -5}), {1.5f, 2, 0.75f});
      leaf = &runtime.CreateObject("Leaf").GetTransform();
      leaf->SetParent(&parent, false);
      Transform& below = runtime.CreateObject("Below").GetTransform();
      below.SetParent(leaf, false);
      below.SetLocalPosition({0, 1, 0});
      (void)below.Position();
    }
    c.single(*leaves[1]);
    const uint64_t before = Transform::LatestVersion();
    const uint64_t belowBefore = leaves[0]->GetChild(0).WorldVersion();
    c.combined(*leaves[0]);
    EXPECT_EQ(Transform::LatestVersion(), before + 1);
    EXPECT_EQ(leaves[0]->LocalVersion(), Transform::LatestVersion());
    EXPECT_GT(leaves[0]->GetChild(0).WorldVersion(), belowBefore);
    EXPECT_TRUE(SameBits(leaves[0]->LocalPosition(), leaves[1]->LocalPosition()));
    EXPECT_TRUE(SameBits(leaves[0]->LocalRotation(), leaves[1]->LocalRotation()));
    EXPECT_TRUE(SameBits(leaves[0]->LocalScale(), leaves[1]->LocalScale()));
    EXPECT_TRUE(SameBits(leaves[0]->GetChild(0).Position(), leaves[1]->GetChild(0).Position()));
  }
}

TEST(TransformTest, AFieldWritePastTheSettersCountsAsAChangeOnlyWhenItChangesAValue) {
  Runtime runtime;
  Transform& top = runtime.CreateObject("Top").GetTransform();
  Transform& leaf = runtime.CreateObject("Leaf").GetTransform();
  leaf.SetParent(&top, false);
  top.SetLocalPosition({1, 2, 3});

  const uint64_t still = leaf.WorldVersion();
  SameValueWriter same;
  top.DeclareFields(same);
  EXPECT_EQ(leaf.WorldVersion(), still);
  EXPECT_EQ(Transform::LatestVersion(), still);

  FieldWriter moved{{1, 2, -3}};
  top.DeclareFields(moved);
  EXPECT_GT(top.LocalVersion(), still);
  EXPECT_GT(leaf.WorldVersion(), still);
  EXPECT_GT(top.SubtreeVersion(), still);
  EXPECT_EQ(leaf.Position(), Vector3(1, 2, -3));
}
