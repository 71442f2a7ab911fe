// Whole scenes: a ragdoll of boxes thrown onto a floor, and the same scene run twice.
#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/physics/physics_fixture.h"

namespace physics_test {
namespace {

// A figure of five boxes (body, head, two arms, a leg block), animated (kinematic) until thrown.
struct Ragdoll {
  std::vector<RigidBody*> parts;
};

Ragdoll BuildScene(Runtime& runtime) {
  SceneObject& floor = runtime.CreateObject("Floor");
  floor.GetTransform().SetPosition({0, -0.5f, 0});
  floor.AddComponent<BoxCollider>().SetSize({30, 1, 30});

  struct PartSpec {
    const char* name;
    Vector3 position;
    Vector3 size;
    float mass;
  };
  const PartSpec specs[] = {
      {"Body", {0, 3.0f, 0}, {0.6f, 0.8f, 0.3f}, 3},        {"Head", {0, 3.65f, 0}, {0.35f, 0.35f, 0.35f}, 1},
      {"ArmL", {-0.5f, 3.1f, 0}, {0.3f, 0.7f, 0.2f}, 0.5f}, {"ArmR", {0.5f, 3.1f, 0}, {0.3f, 0.7f, 0.2f}, 0.5f},
      {"Legs", {0, 2.1f, 0}, {0.5f, 0.9f, 0.3f}, 2},
  };
  Ragdoll ragdoll;
  SceneObject& model = runtime.CreateObject("Model");
  for (const PartSpec& spec : specs) {
    SceneObject& part = runtime.CreateObject(spec.name);
    part.GetTransform().SetParent(&model.GetTransform());
    part.GetTransform().SetPosition(spec.position);
    part.AddComponent<BoxCollider>().SetSize(spec.size);
    RigidBody& body = part.AddComponent<RigidBody>();
    body.SetMass(spec.mass);
    body.SetIsKinematic(true);
    body.SetUseGravity(false);
    ragdoll.parts.push_back(&body);
  }
  return ragdoll;
}

// Released to gravity and pushed down and along the track, as a broken figure is.
void Throw(Ragdoll& ragdoll) {
  for (size_t i = 0; i < ragdoll.parts.size(); ++i) {
    RigidBody& body = *ragdoll.parts[i];
    body.SetIsKinematic(false);
    body.SetUseGravity(true);
    body.AddForce(Vector3(0.5f * static_cast<float>(i), -8, 4) * body.Mass(), ForceMode::Impulse);
    body.AddTorque({0.2f, 0.1f * static_cast<float>(i), 0.3f}, ForceMode::Impulse);
  }
}

TEST(ScenarioTest, ThrownRagdollComesToRestOnTheFloorNotThroughIt) {
  Runtime runtime;
  Ragdoll ragdoll = BuildScene(runtime);
  for (int i = 0; i < 10; ++i) runtime.Frame(kStep);
  Throw(ragdoll);
  float lowest = 1e9f;
  for (int i = 0; i < 400; ++i) {
    runtime.Frame(kStep);
    for (RigidBody* body : ragdoll.parts) lowest = std::min(lowest, body->Position().y);
  }
  for (RigidBody* body : ragdoll.parts) {
    SCOPED_TRACE(body->Owner().Name());
    const float halfThickness = body->Owner().GetComponent<BoxCollider>()->Size().z / 2;
    // Resting on the floor (top at y = 0): centre no lower than its thinnest half, and still.
    EXPECT_GT(body->Position().y, halfThickness - 0.03f);
    EXPECT_LT(body->Position().y, 1.0f);
    EXPECT_LT(glm::length(body->Velocity()), 0.05f);
  }
  EXPECT_GT(lowest, 0.0f);  // no part ever sank below the floor's surface
}

TEST(ScenarioTest, SameSceneAndInputsGiveTheSamePosesStepForStep) {
  auto run = [] {
    std::vector<Vector3> positions;
    std::vector<Quaternion> rotations;
    Runtime runtime;
    Ragdoll ragdoll = BuildScene(runtime);
    for (int step = 0; step < 200; ++step) {
      if (step == 5) Throw(ragdoll);
      runtime.Frame(kStep);
      for (RigidBody* body : ragdoll.parts) {
        positions.push_back(body->Position());
        rotations.push_back(body->Rotation());
      }
    }
    return std::pair(positions, rotations);
  };
  const auto first = run();
  const auto second = run();
  ASSERT_EQ(first.first.size(), second.first.size());
  for (size_t i = 0; i < first.first.size(); ++i) {
    ASSERT_EQ(first.first[i], second.first[i]) << "position " << i;
    ASSERT_EQ(first.second[i], second.second[i]) << "rotation " << i;
  }
}

}  // namespace
}  // namespace physics_test
