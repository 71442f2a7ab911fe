// Ragdolls: the animated and physical states, the straight push and the tumbling push measured as
// velocity changes (impulse / mass), the exception list, the empty list and the debug lines.
#include "game/track/custom_ragdoll.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/sphere_collider.h"
#include "tests/game/physics_scene.h"

using namespace engine;

namespace {

/// A ragdoll at (0, 5, 0) whose bodies are free balls of the given masses, pushed towards
/// (0, 5, 0) + towards; its animators start enabled.
CustomRagdoll& Ragdoll(game_test::PhysicsScene& scene, const std::vector<float>& masses, const Vector3& towards) {
  SceneObject& model = scene.Object("Model", {0, 5, 0});
  CustomRagdoll& ragdoll = model.AddComponent<CustomRagdoll>();
  ragdoll.animatorToTurn = Ref<Animator>(model.AddComponent<Animator>());
  ragdoll.animatorToTurnWeapon = Ref<Animator>(scene.Object("Weapon", {0, 5, 0}).AddComponent<Animator>());
  // The push direction is measured from the ragdoll to this target, so placing the target at the
  // ragdoll's position plus `towards` makes `towards` the direction itself: (0, 1, 2) puts it at
  // (0, 6, 2).
  ragdoll.targetOfPush = Ref<Transform>(scene.Object("Target", Vector3(0, 5, 0) + towards).GetTransform());
  for (size_t i = 0; i < masses.size(); ++i) {
    // Spread out so that they never touch; gravity off so that only the pushes move them.
    RigidBody& body = scene.Ball("Part" + std::to_string(i), {static_cast<float>(i) * 2, 5, 0}, masses[i]);
    ragdoll.rigidBodiesComponents.emplace_back(body);
  }
  return ragdoll;
}

/// Each body's velocity change across `push`.
std::vector<Vector3> VelocityChanges(CustomRagdoll& ragdoll, const std::function<void()>& push) {
  // Bodies are matched by index and dereferenced unchecked, so every entry must be alive and
  // `push` must leave the list as it is. No physics step may run inside `push`, or gravity and
  // damping could mix into the difference.
  std::vector<Vector3> before;
  for (auto& body : ragdoll.rigidBodiesComponents) before.push_back(body->Velocity());
  push();
  std::vector<Vector3> changes;
  for (size_t i = 0; i < before.size(); ++i)
    changes.push_back(ragdoll.rigidBodiesComponents[i]->Velocity() - before[i]);
  return changes;
}

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(RagdollTest, AnimatedStateIsKinematicWithoutGravityAndAnimatorsOn) {
  game_test::PhysicsScene scene;
  CustomRagdoll& ragdoll = Ragdoll(scene, {1, 2}, {0, 0, 1});
  EXPECT_FALSE(ragdoll.IsKinematicState()) << "until InitRagdoll";
  EXPECT_FALSE(ragdoll.rigidBodiesComponents[0]->IsKinematic()) << "the scene's flags stay until then";
  // Checks the reported state against everything it governs. Gravity must be the opposite of
  // kinematic, and both animators must follow the animated state.
  auto expectState = [&](bool animated) {
    EXPECT_EQ(ragdoll.IsKinematicState(), animated);
    for (auto& body : ragdoll.rigidBodiesComponents) {
      EXPECT_EQ(body->IsKinematic(), animated);
      EXPECT_EQ(body->UseGravity(), !animated);
    }
    EXPECT_EQ(ragdoll.animatorToTurn->IsEnabled(), animated);
    EXPECT_EQ(ragdoll.animatorToTurnWeapon->IsEnabled(), animated);
  };
  ragdoll.InitRagdoll();
  expectState(true);
  ragdoll.TurnToKinematic(false);
  expectState(false);
  // Going back after a release shows that the switch works both ways and not just from the initial
  // state.
  ragdoll.TurnToKinematic(true);
  expectState(true);
}

TEST(RagdollTest, StraightPushChangesEachVelocityByDirectionTimesPowerOverMass) {
  struct Case {
    float coeff;
    float forceToPunch;
    Vector3 towards;
  };
  // The direction is not normalised, so a farther target pushes harder. The second case gives a
  // mass of 1 a speed of 0.2 × 10 × 3 = 6; the third gives it 2.7 × 4 = 10.8 times the direction,
  // or (-10.8, 5.4, 0).
  const Case cases[] = {
      {1, 10, {0, 1, 2}},  // 12 × direction per body
      {0, 10, {0, 0, 3}},  // a coefficient of 0 still throws with 0.2 × forceToPunch
      {2.5f, 4, {-1, 0.5f, 0}},
      {1, 10, {0, 0, 0}},  // the target on the ragdoll: no push at all
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "coefficient " << c.coeff << ", force " << c.forceToPunch);
    game_test::PhysicsScene scene;
    CustomRagdoll& ragdoll = Ragdoll(scene, {1, 2, 0.5f}, c.towards);
    ragdoll.forceToPunch = c.forceToPunch;
    // Kinematic bodies don't respond to impulses, so the ragdoll has to be let go before it is
    // pushed. Gravity comes on here too, but no step runs before the velocities are read.
    ragdoll.TurnToKinematic(false);
    const auto changes = VelocityChanges(ragdoll, [&] { ragdoll.ToPushRagdoll(c.coeff); });
    for (size_t i = 0; i < changes.size(); ++i) {
      const float mass = ragdoll.rigidBodiesComponents[i]->Mass();
      // All bodies share the one direction from the ragdoll to the target, although they stand 2
      // apart. Only the mass differs: in the first case, masses 1, 2 and 0.5 get 12, 6 and 24
      // times the direction.
      ExpectNear(changes[i], c.towards * (c.coeff + 0.2f) * c.forceToPunch / mass);
    }
  }
}

TEST(RagdollTest, ExceptionsSwitchWithTheRestButOnlyTheTumblingPushMovesThem) {
  game_test::PhysicsScene scene;
  // Fixes the random strengths that the tumbling push draws at the end of this test.
  Random::InitState(7);
  CustomRagdoll& ragdoll = Ragdoll(scene, {1, 1, 1}, {0, 0, 2});
  // The body is on both lists: the first makes it switch state with the others, the second only
  // keeps it out of the straight push.
  ragdoll.exceptionRigidPush.emplace_back(ragdoll.rigidBodiesComponents[1]);
  ragdoll.InitRagdoll();
  ragdoll.TurnToKinematic(false);
  RigidBody& excepted = *ragdoll.rigidBodiesComponents[1];
  EXPECT_FALSE(excepted.IsKinematic());
  EXPECT_TRUE(excepted.UseGravity());

  LogCapture log;
  auto changes = VelocityChanges(ragdoll, [&] { ragdoll.ToPushRagdoll(1); });
  // 24 is the direction's 2 × (1 + 0.2) × a force of 10 / a mass of 1. The force is not set here,
  // so this relies on the default of `forceToPunch` being 10.
  ExpectNear(changes[0], {0, 0, 24});
  ExpectNear(changes[1], {0, 0, 0});
  ExpectNear(changes[2], {0, 0, 24});
  EXPECT_EQ(log.Count("ToPushRagdoll exceptionRigidPush = Part1"), 1);
  EXPECT_EQ(log.Count("bufferDirection = (0, 0, 2)"), 2) << "one direction per pushed body";
  EXPECT_EQ(log.Count("CustomRagdoll ToPush ragdoll _coeffOfPower = 1"), 1);

  changes = VelocityChanges(ragdoll, [&] { ragdoll.ToPushWithTorque(); });
  // The strength is random, so only the sign is checked. The same body stayed at zero in the
  // straight push above.
  EXPECT_GT(changes[1].z, 0) << "the tumbling push ignores the exception list";
}

TEST(RagdollTest, TumblingPushDrawsOneStrengthPerBodyForItsImpulseAndItsTorque) {
  // Equal balls: the same strength r gives the same ratio of spin to speed on every body.
  const Vector3 towards(0, 1, 2);
  auto push = [&](float coeff, uint32_t seed) {
    game_test::PhysicsScene scene;
    CustomRagdoll& ragdoll = scene.runtime.CreateObject("Model").AddComponent<CustomRagdoll>();
    ragdoll.GetTransform().SetPosition({0, 5, 0});
    ragdoll.targetOfPush = Ref<Transform>(scene.Object("Target", Vector3(0, 5, 0) + towards).GetTransform());
    // With this flag set, `ToPushRagdoll` gives the tumbling push instead of the straight one.
    ragdoll.isToPushWithTorque = true;
    for (int i = 0; i < 6; ++i)
      ragdoll.rigidBodiesComponents.emplace_back(scene.Ball("Part", {i * 2.0f, 5, 0}, 2, false, 0.3f));
    // The first body is excepted, yet it must pass the same strength checks as the rest below.
    ragdoll.exceptionRigidPush.push_back(ragdoll.rigidBodiesComponents[0]);
    ragdoll.TurnToKinematic(false);
    // Seeded right before the push so that both calls of this lambda start from the same draw. A
    // random draw between here and the push would shift the strengths.
    Random::InitState(seed);
    ragdoll.ToPushRagdoll(coeff);
    std::vector<std::pair<Vector3, Vector3>> result;
    for (auto& body : ragdoll.rigidBodiesComponents) result.emplace_back(body->Velocity(), body->AngularVelocity());
    return result;
  };
  LogCapture log;
  const auto pushed = push(5, 11);
  // These counts must be read before the second push further down, which logs into the same
  // capture.
  EXPECT_EQ(log.Count("ToPush ragdoll = "), 6);
  EXPECT_EQ(log.Count("bufferDirection = (0, 1, 2)"), 12) << "the direction is read for the impulse and the torque";
  EXPECT_FALSE(log.Contains("_coeffOfPower")) << "the coefficient plays no part";

  // Zero means not yet set; the first body's ratio becomes the reference for the others.
  float spinPerSpeed = 0;
  std::vector<float> strengths;
  for (const auto& [velocity, spin] : pushed) {
    // Recovers the strength from impulse = direction × r, with a mass of 2 and a direction of
    // length √5 ≈ 2.236. A speed of 1.118 gives r = 1.118 × 2 / 2.236 = 1.
    const float r = glm::length(velocity) * 2 / glm::length(towards);
    strengths.push_back(r);
    EXPECT_GE(r, 0.8f - 1e-4f);
    EXPECT_LE(r, 2.0f + 1e-4f);
    // The cross product of parallel vectors is zero, so this tests the line of motion whatever the
    // strength was.
    EXPECT_NEAR(glm::length(glm::cross(velocity, towards)), 0, 1e-4f) << "along the direction";
    EXPECT_NEAR(glm::length(glm::cross(spin, towards)), 0, 1e-3f) << "about the direction";
    // Speed is r × length / mass and spin is r × length / moment of inertia, so r cancels out. The
    // ratio is equal across these identical balls only if both used the same r.
    const float ratio = glm::length(spin) / glm::length(velocity);
    if (spinPerSpeed == 0) spinPerSpeed = ratio;
    EXPECT_NEAR(ratio, spinPerSpeed, 1e-3f * spinPerSpeed) << "torque and impulse share one strength";
  }
  EXPECT_NE(strengths[0], strengths[1]) << "drawn per body";

  const auto again = push(0, 11);
  // Exact equality is intended: the same seed has to reproduce both velocity and spin bit for bit.
  for (size_t i = 0; i < pushed.size(); ++i) EXPECT_EQ(again[i], pushed[i]) << "coefficients 5 and 0 push alike";
}

TEST(RagdollTest, EmptyBodyListOnlyLogsAndStillSwitchesTheState) {
  game_test::PhysicsScene scene;
  SceneObject& model = scene.Object("Model", {0, 0, 0});
  CustomRagdoll& ragdoll = model.AddComponent<CustomRagdoll>();
  Animator& animator = model.AddComponent<Animator>();
  Animator& weapon = scene.Object("Weapon", {0, 0, 0}).AddComponent<Animator>();
  // The two animators start in opposite states, so `InitRagdoll` switching both either way would
  // show on one of them.
  weapon.SetEnabled(false);
  ragdoll.animatorToTurn = Ref<Animator>(animator);
  ragdoll.animatorToTurnWeapon = Ref<Animator>(weapon);
  ragdoll.targetOfPush = Ref<Transform>(scene.Object("Target", {0, 0, 5}).GetTransform());

  LogCapture log;
  ragdoll.InitRagdoll();
  EXPECT_EQ(log.Count("rigitBodiesComponents.Count > 0!"), 1);
  EXPECT_FALSE(ragdoll.IsKinematicState());
  EXPECT_TRUE(animator.IsEnabled()) << "untouched";
  EXPECT_FALSE(weapon.IsEnabled()) << "untouched";

  ragdoll.TurnToKinematic(true);
  // The count runs on from the first message, so this call added exactly one. Unlike
  // `InitRagdoll`, it logs and still goes on to switch the state and the animators.
  EXPECT_EQ(log.Count("rigitBodiesComponents.Count > 0!"), 2);
  EXPECT_TRUE(ragdoll.IsKinematicState());
  EXPECT_TRUE(weapon.IsEnabled());
  ragdoll.TurnToKinematic(false);
  EXPECT_FALSE(ragdoll.IsKinematicState());
  EXPECT_FALSE(animator.IsEnabled());
  EXPECT_FALSE(weapon.IsEnabled());

  log.Clear();
  ragdoll.ToPushRagdoll(1);
  ragdoll.ToPushWithTorque();
  // One entry for both calls: the straight push logs its coefficient even without bodies, while
  // the tumbling push logs nothing.
  EXPECT_EQ(log.Entries().size(), 1u);
  EXPECT_TRUE(log.Contains("CustomRagdoll ToPush ragdoll _coeffOfPower = 1"));
}

TEST(RagdollTest, DestroyedFragmentsAreSkipped) {
  game_test::PhysicsScene scene;
  CustomRagdoll& ragdoll = Ragdoll(scene, {1, 1}, {0, 0, 1});
  ragdoll.InitRagdoll();
  Destroy(ragdoll.rigidBodiesComponents[0]->Owner());
  scene.Steps(1);
  ragdoll.TurnToKinematic(false);
  // The dead entry keeps its place in the list, so the survivor is still at index 1.
  RigidBody& remaining = *ragdoll.rigidBodiesComponents[1];
  EXPECT_FALSE(remaining.IsKinematic());
  // Measured by hand because `VelocityChanges` would dereference the destroyed body.
  const Vector3 before = remaining.Velocity();
  ragdoll.ToPushRagdoll(1);
  ragdoll.ToPushWithTorque();
  // The straight push alone gives 1.2 × 10 × 1 / 1 = 12, and the tumbling push adds at least 0.8.
  // Exceeding 12 therefore shows that both got past the dead entry.
  EXPECT_GT(remaining.Velocity().z - before.z, 12);
}

}  // namespace

namespace {

TEST(RagdollTest, ALooseBodyThatFallsPastTheLowestHeightIsSwitchedOffAndOneThatLandsStays) {
  game_test::PhysicsScene scene;
  scene.Floor();  // 40 wide about x 0: the second ball falls beside it
  SceneObject& model = scene.Object("Model", {0, 1, 0});
  CustomRagdoll& ragdoll = model.AddComponent<CustomRagdoll>();
  ragdoll.targetOfPush = Ref<Transform>(scene.Object("Target", {0, 1, 1}).GetTransform());
  // From a height of 1 the ball must drop 6 to cross this, which takes about 1.1 s or 56 steps of
  // 0.02 s. The checks after 40 and 80 steps lie on either side.
  ragdoll.lowestHeight = -5;
  RigidBody& lands = scene.Ball("Lands", {0, 1, 0}, 1, /*useGravity=*/true);
  RigidBody& falls = scene.Ball("Falls", {30, 1, 0}, 1, /*useGravity=*/true);
  ragdoll.rigidBodiesComponents = {Ref<RigidBody>(lands), Ref<RigidBody>(falls)};
  ragdoll.InitRagdoll();
  scene.Steps(50);
  EXPECT_TRUE(falls.Owner().ActiveInHierarchy()) << "held while animated";

  ragdoll.TurnToKinematic(false);
  scene.Steps(40);  // 0.8 s: 3.1 m down, above -5
  EXPECT_TRUE(falls.Owner().ActiveInHierarchy()) << "still above the lowest height";
  scene.Steps(40);  // 1.6 s: 12.6 m down
  EXPECT_FALSE(falls.Owner().ActiveInHierarchy()) << "fell off into the void";
  EXPECT_TRUE(lands.Owner().ActiveInHierarchy()) << "lies on the floor";
  EXPECT_GT(lands.GetTransform().Position().y, 0);
}

}  // namespace

namespace {

// A ragdoll held by one carrying body: held, the parts' bodies are off and their colliders belong
// to the carrier; let go, the carrier is off and each part falls on its own body; held again, the
// carrier takes them back.
TEST(RagdollTest, ACarrierHoldsThePartsAsOneBodyUntilTheRagdollIsLetGo) {
  game_test::PhysicsScene scene;
  SceneObject& model = scene.Object("Model", {0, 5, 0});
  RigidBody& carrier = model.AddComponent<RigidBody>();
  carrier.SetIsKinematic(true);
  CustomRagdoll& ragdoll = model.AddComponent<CustomRagdoll>();
  ragdoll.targetOfPush = Ref<Transform>(scene.Object("Target", {0, 5, 1}).GetTransform());
  ragdoll.heldBy = Ref<RigidBody>(carrier);
  std::vector<SphereCollider*> colliders;
  for (int i = 0; i < 2; ++i) {
    RigidBody& part = scene.Ball("Part" + std::to_string(i), {static_cast<float>(i), 5, 0}, 1, true);
    part.Owner().GetTransform().SetParent(&model.GetTransform(), true);
    // With its own body off, a part's collider attaches to the carrier above it in the hierarchy,
    // which is why the parts are parented to the model first.
    part.SetEnabled(false);
    colliders.push_back(part.Owner().GetComponent<SphereCollider>());
    ragdoll.rigidBodiesComponents.emplace_back(part);
  }
  auto carriedBy = [&](const RigidBody* body) {
    for (const SphereCollider* collider : colliders)
      if (collider->AttachedRigidbody() != body) return false;
    return true;
  };
  ragdoll.InitRagdoll();
  scene.Steps(5);
  EXPECT_TRUE(carrier.IsEnabled());
  EXPECT_TRUE(carriedBy(&carrier)) << "held: one body for all the parts";

  ragdoll.TurnToKinematic(false);
  // No step runs between letting go and these checks, so the handover from the carrier to the
  // parts has to be complete when the call returns.
  EXPECT_FALSE(carrier.IsEnabled());
  for (size_t i = 0; i < colliders.size(); ++i) {
    const RigidBody& part = *ragdoll.rigidBodiesComponents[i];
    EXPECT_TRUE(part.IsEnabled());
    EXPECT_FALSE(part.IsKinematic());
    EXPECT_EQ(colliders[i]->AttachedRigidbody(), &part) << "loose: each part on its own body";
  }
  scene.Steps(10);
  EXPECT_LT(ragdoll.rigidBodiesComponents[0]->Owner().GetTransform().Position().y, 5) << "falls";

  // The parts have fallen for ten steps by now, so the carrier must take them back from wherever
  // they are, again without a step in between.
  ragdoll.TurnToKinematic(true);
  EXPECT_TRUE(carrier.IsEnabled());
  EXPECT_TRUE(carriedBy(&carrier));
}

}  // namespace
