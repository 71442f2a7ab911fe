// Ray casts: what they hit, what they report, and what they leave out.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "tests/engine/physics/physics_fixture.h"

namespace physics_test {
namespace {

class RaycastTest : public PhysicsTest {};

void ExpectVector(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(RaycastTest, ReportsPointNormalDistanceAndColliderOfEachShape) {
  // Each shape stands on the x axis, scaled by its object; the ray comes down from y = 10.
  SceneObject& box = Box("Box", {0, 0, 0}, {1, 2, 1});
  box.GetTransform().SetLocalScale({1, 1.5f, 1});  // 3 high: top at 1.5
  SceneObject& sphere = Object("Sphere", {5, 0, 0});
  sphere.AddComponent<SphereCollider>().SetRadius(0.5f);
  sphere.GetTransform().SetLocalScale({2, 1, 1});  // the largest axis scales the radius: top at 1
  SceneObject& capsule = Object("Capsule", {10, 0, 0});
  capsule.AddComponent<CapsuleCollider>();  // radius 0.5, height 2 along y: top at 1
  capsule.GetComponent<CapsuleCollider>()->SetCenter({0, 0.5f, 0});
  SceneObject& tilted = Box("Tilted", {15, 0, 0}, {2, 2, 2});
  tilted.GetTransform().SetLocalEulerAngles({0, 0, 45});  // a ridge on top at sqrt(2)

  struct Case {
    SceneObject* object;
    float x;
    float top;
    Vector3 normal;
  };
  const float ridge = std::sqrt(2.0f);
  const Case cases[] = {
      {&box, 0, 1.5f, {0, 1, 0}},
      {&sphere, 5, 1.0f, {0, 1, 0}},
      {&capsule, 10, 1.5f, {0, 1, 0}},
      {&tilted, 15.5f, ridge - 0.5f, glm::normalize(Vector3(1, 1, 0))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.object->Name());
    RaycastHit hit;
    ASSERT_TRUE(World().Raycast({c.x, 10, 0}, {0, -1, 0}, 100, hit));
    EXPECT_EQ(&hit.collider->Owner(), c.object);
    ExpectVector(hit.point, {c.x, c.top, 0});
    ExpectVector(hit.normal, c.normal);
    EXPECT_NEAR(hit.distance, 10 - c.top, 1e-4f);
  }
}

TEST_F(RaycastTest, RespectsDistanceDirectionAndLayers) {
  Floor();
  SceneObject& crate = Box("Crate", {0, 1, 0});
  RaycastHit hit;
  EXPECT_FALSE(World().Raycast({0, 5, 0}, {0, -1, 0}, 3.4f, hit));  // crate top at 1.5
  EXPECT_TRUE(World().Raycast({0, 5, 0}, {0, -3, 0}, 3.6f, hit));   // direction need not be unit
  EXPECT_NEAR(hit.distance, 3.5f, 1e-4f);
  EXPECT_FALSE(World().Raycast({0, 5, 0}, {0, 0, 0}, 100, hit));
  EXPECT_FALSE(World().Raycast({0, 5, 0}, {0, 1, 0}, 100, hit));

  crate.GetComponent<BoxCollider>()->SetLayer(kIgnoreRaycastLayer);
  ASSERT_TRUE(World().Raycast({0, 5, 0}, {0, -1, 0}, 100, hit));
  EXPECT_EQ(hit.collider->Owner().Name(), "Floor");
  ASSERT_TRUE(World().Raycast({0, 5, 0}, {0, -1, 0}, 100, hit, kAllLayers));
  EXPECT_EQ(hit.collider->Owner().Name(), "Crate");
  ASSERT_TRUE(World().Raycast({0, 5, 0}, {0, -1, 0}, 100, hit, 1u << kIgnoreRaycastLayer));
  EXPECT_EQ(hit.collider->Owner().Name(), "Crate");
}

TEST_F(RaycastTest, PassesThroughTriggersAndCollidersAroundItsOrigin) {
  Floor();
  Box("Gate", {0, 2, 0}, {4, 1, 4}, true);
  // The runner's own capsule surrounds the origin of its ground ray.
  SceneObject& runner = Object("Runner", {0, 0.2f, 0});
  runner.AddComponent<CapsuleCollider>().SetCenter({0, 1, 0});
  Body(runner, false, false);
  RaycastHit hit;
  ASSERT_TRUE(World().Raycast({0, 5, 0}, {0, -1, 0}, 100, hit));
  EXPECT_EQ(hit.collider->Owner().Name(), "Runner");
  ASSERT_TRUE(World().Raycast({0, 0.5f, 0}, {0, -1, 0}, 100, hit));
  EXPECT_EQ(hit.collider->Owner().Name(), "Floor");
  EXPECT_NEAR(hit.distance, 0.5f, 1e-4f);
  EXPECT_EQ(hit.Rigidbody(), nullptr);

  // Standing on the floor, the ground ray starts on the bottom of the runner's own capsule.
  runner.GetTransform().SetPosition({0, 0, 0});
  ASSERT_TRUE(World().Raycast({0, 0, 0}, {0, -1, 0}, 0.3f, hit));
  EXPECT_EQ(hit.collider->Owner().Name(), "Floor");
  EXPECT_EQ(hit.distance, 0);
  runner.GetTransform().SetPosition({0, 0.31f, 0});
  EXPECT_FALSE(World().Raycast({0, 0.31f, 0}, {0, -1, 0}, 0.3f, hit));
}

TEST_F(RaycastTest, SeesTransformsMovedByCodeBeforeTheNextStep) {
  SceneObject& wall = Box("Wall", {0, 0, 5});
  SceneObject& mover = Box("Mover", {10, 0, 0});
  RigidBody& body = Body(mover, true);
  SceneObject& child = Box("Child", {20, 0, 0}, {1, 1, 1}, false, &mover);  // part of the mover's body
  Steps(1);
  RaycastHit hit;
  wall.GetTransform().SetPosition({0, 0, 3});
  ASSERT_TRUE(World().Raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
  EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);

  mover.GetTransform().SetPosition({0, 0, 1.5f});
  ASSERT_TRUE(World().Raycast({0, 0, -5}, {0, 0, 1}, 100, hit));
  EXPECT_EQ(hit.collider->Owner().Name(), "Mover");
  EXPECT_EQ(hit.Rigidbody(), &body);
  EXPECT_NEAR(hit.distance, 6.0f, 1e-4f);

  ASSERT_TRUE(World().Raycast({20, 5, 1.5f}, {0, -1, 0}, 100, hit));
  EXPECT_EQ(&hit.collider->Owner(), &child);
  EXPECT_EQ(hit.Rigidbody(), &body);
}

TEST_F(RaycastTest, SeesStaticCollidersMovedAnywhereInTheirTrees) {
  // Each ray follows a move made since the previous ray, with no step between: the world must find
  // the moved collider however the move reached it.
  SceneObject& track = Object("Track", {0, 0, 0});
  SceneObject& section = Object("Section", {0, 0, 0}, &track);
  SceneObject& wall = Box("Wall", {0, 0, 10}, {1, 1, 1}, false, &section);
  SceneObject& decor = Object("Decor", {0, 0, 0}, &track);
  SceneObject& elsewhere = Object("Elsewhere", {50, 0, 0});
  Steps(1);
  struct Move {
    const char* what;
    std::function<void()> move;
    float distance;  // of the ray along +z from the origin to the wall's near face
  };
  const Move moves[] = {
      {"the top of its tree moves",
       [&] {
         track.GetTransform().SetPosition({0, 0, -4});
       },
       5.5f},
      {"its parent moves",
       [&] {
         section.GetTransform().SetLocalPosition({0, 0, 2});
       },
       7.5f},
      {"it moves itself, after a sibling branch did",
       [&] {
         decor.GetTransform().SetLocalPosition({3, 0, 0});
         wall.GetTransform().SetLocalPosition({0, 0, 12});
       },
       9.5f},
      {"it moves after a collider joined its branch",
       [&] {
         Box("Post", {5, 0, 0}, {1, 1, 1}, false, &section);
         wall.GetTransform().SetLocalPosition({0, 0, 13});
       },
       10.5f},
      {"it moves after that collider left its branch",
       [&] {
         section.GetTransform().Find("Post")->Owner().GetComponent<BoxCollider>()->SetEnabled(false);
         wall.GetTransform().SetLocalPosition({0, 0, 12});
       },
       9.5f},
      {"it moves into a tree that held no collider", [&] { wall.GetTransform().SetParent(&elsewhere.GetTransform()); },
       9.5f},
      {"that tree's top moves",
       [&] {
         elsewhere.GetTransform().SetPosition({50, 0, 3});
       },
       12.5f},
  };
  for (const Move& step : moves) {
    step.move();
    RaycastHit hit;
    ASSERT_TRUE(World().Raycast({0, 0, 0}, {0, 0, 1}, 100, hit)) << step.what;
    EXPECT_NEAR(hit.distance, step.distance, 1e-4f) << step.what;
  }
}

}  // namespace
}  // namespace physics_test
