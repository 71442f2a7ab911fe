// A fighter beaten by ten hits falls as a ragdoll of boxes thrown at the floor, and comes to rest on
// the floor, not through it.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/combat/character.h"
#include "game/track/custom_ragdoll.h"
#include "tests/game/physics_scene.h"

using namespace engine;

namespace {

// Builds a fighter out of five box bodies under one scene object, kills it with ten attacks, then
// steps the physics and checks where the boxes end up. While the fighter lives its bones are
// kinematic and hold the pose; after the last hit the animator is off and the simulation moves
// them. The lowest centre is tracked during the whole fall, while height, speed and forward drift
// are checked once at the end.
TEST(RagdollScenarioTest, BeatenFighterFallsOntoTheFloorAndRestsOnIt) {
  game_test::PhysicsScene scene;
  scene.Floor();

  SceneObject& model = scene.Object("Enemy", {0, 3, 0});
  Character& enemy = model.AddComponent<Character>();
  Animator& animator = model.AddComponent<Animator>();
  CustomRagdoll& ragdoll = model.AddComponent<CustomRagdoll>();
  enemy.currentAnimator = Ref<Animator>(animator);
  enemy.currentCustomRagdoll = Ref<CustomRagdoll>(ragdoll);
  ragdoll.animatorToTurn = Ref<Animator>(animator);
  // Thrown forward and down: direction (0, -0.3, 0.4), an impulse of 12 × that per bone.
  ragdoll.targetOfPush = Ref<Transform>(scene.Object("PushPoint", {0, 2.7f, 0.4f}).GetTransform());

  struct Bone {
    const char* name;
    Vector3 position;
    Vector3 size;
    float mass;
  };
  // No two boxes overlap at the start, so nothing but gravity and the push moves them: the body
  // spans y 2.6 to 3.4, the legs end at 2.55 and the head begins at 3.475.
  const Bone bones[] = {
      {"Body", {0, 3.0f, 0}, {0.6f, 0.8f, 0.3f}, 3},        {"Head", {0, 3.65f, 0}, {0.35f, 0.35f, 0.35f}, 1},
      {"ArmL", {-0.5f, 3.1f, 0}, {0.3f, 0.7f, 0.2f}, 0.5f}, {"ArmR", {0.5f, 3.1f, 0}, {0.3f, 0.7f, 0.2f}, 0.5f},
      {"Legs", {0, 2.1f, 0}, {0.5f, 0.9f, 0.3f}, 2},
  };
  std::vector<RigidBody*> parts;
  for (const Bone& bone : bones) {
    SceneObject& part = scene.runtime.CreateObject(bone.name);
    part.GetTransform().SetParent(&model.GetTransform());
    part.GetTransform().SetPosition(bone.position);
    part.AddComponent<BoxCollider>().SetSize(bone.size);
    RigidBody& body = part.AddComponent<RigidBody>();
    body.SetMass(bone.mass);
    ragdoll.rigidBodiesComponents.emplace_back(body);
    parts.push_back(&body);
  }

  SceneObject& hero = scene.Object("Hero", {0, 0.5f, -1});
  Character& attacker = hero.AddComponent<Character>();

  // The animated figure holds its pose until it dies.
  scene.Steps(10);
  // Bones already falling before death would make the later checks prove nothing.
  for (RigidBody* part : parts) ASSERT_TRUE(part->IsKinematic()) << part->Owner().Name();
  ASSERT_FLOAT_EQ(parts[0]->Position().y, 3.0f);

  for (int hit = 0; hit < 10; ++hit) {
    // Checked before each hit, so nine hits must leave the fighter alive and the tenth must kill
    // it.
    EXPECT_TRUE(enemy.IsInAlive()) << "hit " << hit;
    attacker.ToAttack(&enemy, attacker.damageValue, hero.GetTransform().Position());
    scene.Steps(1);
  }
  ASSERT_FALSE(enemy.IsInAlive());
  EXPECT_FALSE(animator.IsEnabled());

  float lowest = 1e9f;
  for (int step = 0; step < 400; ++step) {
    scene.Steps(1);
    // Sampled every step, because a bone that sank and was pushed out again would look fine at the
    // end.
    for (RigidBody* part : parts) lowest = std::min(lowest, part->Position().y);
  }
  float forward = 0;
  for (RigidBody* part : parts) {
    SCOPED_TRACE(part->Owner().Name());
    // No side of any of these boxes is shorter than z, so one lying flat has its centre at half of
    // it: 0.15 for the body, 0.1 for an arm. The 0.03 allows for slight sinking at the contact.
    const float halfThinnest = part->Owner().GetComponent<BoxCollider>()->Size().z / 2;
    EXPECT_GT(part->Position().y, halfThinnest - 0.03f) << "on the floor's top, not in it";
    EXPECT_LT(part->Position().y, 1.0f) << "fell all the way";
    EXPECT_LT(glm::length(part->Velocity()), 0.05f) << "at rest";
    forward += part->Position().z;
  }
  EXPECT_GT(lowest, 0.0f) << "no bone ever sank below the floor's surface";
  // Every bone starts at z = 0, so the mean z is the mean distance thrown.
  EXPECT_GT(forward / static_cast<float>(parts.size()), 0.2f) << "thrown towards the push point";
}

}  // namespace
