// Rigid bodies: forces and impulses, the kinematic and gravity switches, constraints, drag, and how
// bodies and transforms stay in step.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/log.h"
#include "tests/engine/physics/physics_fixture.h"

namespace physics_test {
namespace {

class RigidBodyTest : public PhysicsTest {};

TEST_F(RigidBodyTest, ImpulseChangesVelocityAtOnceByImpulseOverMass) {
  struct Case {
    float mass;
    Vector3 impulse;
    int constraints;
    Vector3 change;
  };
  const Case cases[] = {
      {1, {12, 0, 0}, kConstraintsNone, {12, 0, 0}},
      {4, {2, -2, 6}, kConstraintsNone, {0.5f, -0.5f, 1.5f}},
      {0.5f, {0, 1, 0}, kFreezeRotation, {0, 2, 0}},
      {2, {3, 4, 5}, kFreezePositionX | kFreezePositionZ, {0, 2, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mass " << c.mass);
    SceneObject& crate = Box("Crate", {0, 10, 0});
    RigidBody& body = Body(crate);
    body.SetMass(c.mass);
    body.SetConstraints(c.constraints);
    Steps(3);
    const Vector3 before = body.Velocity();
    body.AddForce(c.impulse, ForceMode::Impulse);
    const Vector3 after = body.Velocity();
    EXPECT_NEAR(after.x - before.x, c.change.x, 1e-5f);
    EXPECT_NEAR(after.y - before.y, c.change.y, 1e-5f);
    EXPECT_NEAR(after.z - before.z, c.change.z, 1e-5f);
    Destroy(crate);
    Steps(1);
  }
}

TEST_F(RigidBodyTest, ContinuousForceActsOverOneStepOnly) {
  SceneObject& crate = Box("Crate", {0, 0, 0});
  RigidBody& body = Body(crate, false, false);
  body.SetMass(2);
  body.AddForce({4, 0, 0});
  body.AddForce({4, 0, 0});  // forces of one step add up
  EXPECT_FLOAT_EQ(body.Velocity().x, 0);
  Steps(1);
  EXPECT_NEAR(body.Velocity().x, 8.0f / 2 * kStep, 1e-6f);
  Steps(1);
  EXPECT_NEAR(body.Velocity().x, 8.0f / 2 * kStep, 1e-6f);
}

TEST_F(RigidBodyTest, GravityAcceleratesStepByStep) {
  SceneObject& ball = Object("Ball", {0, 100, 0});
  ball.AddComponent<SphereCollider>();
  RigidBody& body = Body(ball);
  Steps(50);
  // Velocity first, then position, each step.
  EXPECT_NEAR(body.Velocity().y, -9.81f * 50 * kStep, 1e-3f);
  EXPECT_NEAR(ball.GetTransform().Position().y, 100 - 9.81f * kStep * kStep * 50 * 51 / 2, 1e-3f);
}

TEST_F(RigidBodyTest, TorqueImpulseTurnsByTheInverseInertiaUnlessRotationIsFrozen) {
  // A 2 kg cube of edge 1: inertia m * s^2 / 6 about each axis.
  SceneObject& cube = Box("Cube", {0, 0, 0});
  RigidBody& body = Body(cube, false, false);
  body.SetMass(2);
  body.AddTorque({0, 3, 0}, ForceMode::Impulse);
  EXPECT_NEAR(body.AngularVelocity().y, 3 / (2.0f / 6), 1e-3f);

  SceneObject& runner = Box("Runner", {5, 0, 0});
  RigidBody& frozen = Body(runner, false, false);
  frozen.SetFreezeRotation(true);
  frozen.AddTorque({1, 3, 2}, ForceMode::Impulse);
  frozen.SetAngularVelocity({1, 1, 1});
  Steps(10);
  EXPECT_EQ(frozen.AngularVelocity(), Vector3(0));
  EXPECT_EQ(runner.GetTransform().Rotation(), Quaternion(1, 0, 0, 0));
}

TEST_F(RigidBodyTest, TurnsAboutTheCentreOfItsColliders) {
  // The collider sits one unit above the object's origin; a spin must keep it in place.
  SceneObject& arm = Object("Arm", {0, 0, 0});
  arm.AddComponent<BoxCollider>().SetCenter({0, 1, 0});
  RigidBody& body = Body(arm, false, false);
  body.SetAngularVelocity({0, 0, 2});
  Steps(25);
  const Vector3 centre = arm.GetTransform().TransformPoint({0, 1, 0});
  EXPECT_NEAR(glm::length(centre - Vector3(0, 1, 0)), 0, 1e-4f);
  EXPECT_GT(glm::length(arm.GetTransform().Position()), 0.5f);
}

TEST_F(RigidBodyTest, KinematicAndGravitySwitchBothWaysAlsoFromRest) {
  Floor();
  SceneObject& crate = Box("Crate", {0, 3, 0});
  RigidBody& body = Body(crate, false, false);
  Steps(150);  // floating without gravity, at rest, and asleep
  ASSERT_TRUE(body.IsSleeping());
  EXPECT_FLOAT_EQ(crate.GetTransform().Position().y, 3);

  body.SetUseGravity(true);  // a sleeping body must wake and fall
  Steps(10);
  EXPECT_LT(body.Velocity().y, -1.0f);
  EXPECT_LT(crate.GetTransform().Position().y, 3);

  // Frozen against physics mid-fall: no motion, no gravity, velocity gone.
  body.SetUseGravity(false);
  body.SetIsKinematic(true);
  const float frozenAt = crate.GetTransform().Position().y;
  Steps(20);
  EXPECT_FLOAT_EQ(crate.GetTransform().Position().y, frozenAt);
  EXPECT_EQ(body.Velocity(), Vector3(0));
  body.AddForce({0, 100, 0}, ForceMode::Impulse);
  EXPECT_EQ(body.Velocity(), Vector3(0));

  // Handed back to physics: falls from rest and lands on the floor.
  body.SetUseGravity(true);
  body.SetIsKinematic(false);
  EXPECT_FALSE(body.IsKinematic());
  EXPECT_TRUE(body.UseGravity());
  Steps(1);
  EXPECT_NEAR(body.Velocity().y, -9.81f * kStep, 1e-4f);
  Steps(200);
  EXPECT_NEAR(crate.GetTransform().Position().y, 0.5f, 0.02f);

  // At rest on the floor: kinematic and back again, then an impulse still moves it.
  ASSERT_TRUE(body.IsSleeping());
  body.SetIsKinematic(true);
  body.SetIsKinematic(false);
  body.AddForce({0, 3, 0}, ForceMode::Impulse);
  EXPECT_NEAR(body.Velocity().y, 3, 1e-5f);
  Steps(2);
  EXPECT_GT(crate.GetTransform().Position().y, 0.55f);
}

TEST_F(RigidBodyTest, SleepingBodyFallsWhenItsSupportMovesOrGoesAway) {
  SceneObject& shelf = Box("Shelf", {0, 2, 0}, {4, 0.2f, 4});
  SceneObject& ledge = Box("Ledge", {10, 2, 0}, {4, 0.2f, 4});
  SceneObject& first = Box("First", {0, 2.6f, 0});
  SceneObject& second = Box("Second", {10, 2.6f, 0});
  RigidBody& onShelf = Body(first);
  RigidBody& onLedge = Body(second);
  // A brick held in place (kinematic, and moved by code once) before it is handed to physics.
  SceneObject& plank = Box("Plank", {20, 2, 0}, {4, 0.2f, 4});
  SceneObject& third = Box("Third", {20, 2.7f, 0});
  RigidBody& onPlank = Body(third, true);
  Steps(1);
  third.GetTransform().SetPosition({20, 2.6f, 0});
  Steps(1);
  onPlank.SetIsKinematic(false);
  Steps(200);
  ASSERT_TRUE(onShelf.IsSleeping());
  ASSERT_TRUE(onLedge.IsSleeping());
  ASSERT_TRUE(onPlank.IsSleeping());
  Destroy(shelf);
  ledge.GetTransform().SetPosition({10, -5, 0});
  plank.GetTransform().SetPosition({20, -5, 0});
  Steps(20);
  EXPECT_LT(first.GetTransform().Position().y, 2.2f);
  EXPECT_LT(second.GetTransform().Position().y, 2.2f);
  EXPECT_LT(third.GetTransform().Position().y, 2.2f);
}

// A trigger holds nothing up and pushes nothing: one that moves through a sleeping body every step
// (a patrol's contact box among bricks on the ground) leaves it asleep, where a solid one wakes it.
TEST_F(RigidBodyTest, AMovingTriggerLeavesASleepingBodyAsleepAndASolidOneWakesIt) {
  Floor();
  for (const bool trigger : {true, false}) {
    SCOPED_TRACE(trigger ? "trigger" : "solid");
    SceneObject& crate = Box("Crate", {0, 0.5f, 0});
    RigidBody& body = Body(crate);
    Steps(150);
    ASSERT_TRUE(body.IsSleeping());
    SceneObject& sweeper = Box("Sweeper", {-3, 0.5f, 3}, {0.5f, 3, 0.5f}, trigger);
    for (int i = 0; i < 60; ++i) {
      sweeper.GetTransform().SetPosition({-3 + 0.1f * static_cast<float>(i), 0.5f, 0.6f});
      Steps(1);
    }
    EXPECT_EQ(body.IsSleeping(), trigger);
    Destroy(sweeper);
    Destroy(crate);
    Steps(1);
  }
}

// The world keeps small pools of contact records; a scene with more touching pairs than they hold
// (four hundred crates on one floor) must still hold every crate up.
TEST_F(RigidBodyTest, MoreTouchingPairsThanThePoolsHoldAllStillCollide) {
  constexpr int kSide = 20;
  Box("Floor", {0, 0, 0}, {2 * kSide + 2, 0.2f, 2 * kSide + 2});
  std::vector<SceneObject*> crates;
  for (int row = 0; row < kSide; ++row)
    for (int column = 0; column < kSide; ++column) {
      SceneObject& crate =
          Box("Crate", {2.0f * static_cast<float>(column - kSide / 2), 1, 2.0f * static_cast<float>(row - kSide / 2)});
      Body(crate);
      crates.push_back(&crate);
    }
  Steps(100);
  for (const SceneObject* crate : crates) EXPECT_NEAR(crate->GetTransform().Position().y, 0.6f, 0.05f);
}

// Kinematic bodies that stay put rest inside the world (so that a level's walls of bricks cost the
// broadphase nothing); moved by code after a long rest they must still carry, push and touch.
TEST_F(RigidBodyTest, AKinematicBodyMovedAfterALongRestStillCarriesPushesAndTouches) {
  SceneObject& lift = Box("Lift", {0, 2, 0}, {4, 0.2f, 4});
  RigidBody& liftBody = Body(lift, true);
  SceneObject& crate = Box("Crate", {0, 2.6f, 0});
  RigidBody& crateBody = Body(crate);
  SceneObject& pusher = Box("Pusher", {10, 0.5f, -3});
  Body(pusher, true);
  pusher.AddComponent<ContactLog>();
  Floor();
  SceneObject& target = Box("Target", {10, 0.5f, 0});
  Body(target);
  Box("Gate", {10, 0.5f, 3}, {2, 2, 0.2f}, true);
  Steps(200);
  ASSERT_TRUE(crateBody.IsSleeping());
  EXPECT_FALSE(liftBody.IsSleeping()) << "to its owner a body driven by code never sleeps";

  // The lift drops away from under the crate; the pusher slides through the target to the gate.
  lift.GetTransform().SetPosition({0, -5, 0});
  for (int step = 1; step <= 60; ++step) {
    pusher.GetTransform().SetPosition({10, 0.5f, -3 + 6.0f * step / 60});
    Steps(1);
  }
  EXPECT_LT(crate.GetTransform().Position().y, 2.2f) << "the crate falls once its support is gone";
  EXPECT_GT(target.GetTransform().Position().z, 1) << "the pusher shoves the resting target along";
  EXPECT_THAT(ContactLog::journal, testing::Contains("Pusher:Gate")) << "and enters the trigger on its way";
}

TEST_F(RigidBodyTest, DragScalesVelocityEveryStep) {
  SceneObject& puck = Box("Puck", {0, 0, 0});
  RigidBody& body = Body(puck, false, false);
  body.SetDrag(5);
  body.SetAngularDrag(0);
  body.SetVelocity({10, 0, 0});
  body.SetAngularVelocity({0, 1, 0});
  Steps(3);
  const float expected = 10 / std::pow(1 + 5 * kStep, 3.0f);
  EXPECT_NEAR(body.Velocity().x, expected, 1e-4f);
  EXPECT_NEAR(body.AngularVelocity().y, 1, 1e-5f);
}

TEST_F(RigidBodyTest, TransformMovedByCodeTeleportsTheBody) {
  SceneObject& crate = Box("Crate", {0, 0, 0});
  RigidBody& body = Body(crate, false, false);
  body.SetVelocity({1, 0, 0});
  Steps(1);
  crate.GetTransform().SetPosition({0, 5, 0});
  Steps(1);
  // Placed at x = 0 and moved on by one step.
  EXPECT_NEAR(crate.GetTransform().Position().x, kStep, 1e-5f);
  EXPECT_NEAR(crate.GetTransform().Position().y, 5, 1e-5f);
  EXPECT_FLOAT_EQ(body.Velocity().x, 1);  // a teleport keeps the velocity

  // A kinematic body follows its transform, here through its parent.
  SceneObject& rig = Object("Rig", {0, 0, 0});
  SceneObject& platform = Box("Platform", {0, 0, 10}, {1, 1, 1}, false, &rig);
  Body(platform, true);
  rig.GetTransform().SetPosition({3, 0, 0});
  RaycastHit hit;
  ASSERT_TRUE(World().Raycast({3, 5, 10}, {0, -1, 0}, 10, hit));
  EXPECT_EQ(&hit.collider->Owner(), &platform);
}

TEST_F(RigidBodyTest, ChildCollidersMoveWithTheirBody) {
  Floor();
  SceneObject& cart = Object("Cart", {0, 3, 0});
  Box("Left", {-1, 0, 0}, {0.5f, 0.5f, 0.5f}, false, &cart);
  Box("Right", {1, 0, 0}, {0.5f, 0.5f, 0.5f}, false, &cart);
  Body(cart);
  Steps(150);
  // Both wheels rest on the floor; the cart's origin floats between them.
  EXPECT_NEAR(cart.GetTransform().Position().y, 0.25f, 0.02f);
  EXPECT_NEAR(cart.GetTransform().Find("Left")->Position().x, -1, 0.02f);
  EXPECT_NEAR(cart.GetTransform().Find("Right")->Position().x, 1, 0.02f);
}

TEST_F(RigidBodyTest, BodiesInsideBodiesKeepTheirOwnPoses) {
  // A bone hierarchy as ragdolls have it: the hips fall, a dynamic hand floats, a kinematic bone
  // (still animated) follows the hips like any transform.
  SceneObject& hips = Box("Hips", {0, 10, 0});
  Body(hips);
  SceneObject& hand = Box("Hand", {3, 0, 0}, {0.2f, 0.2f, 0.2f}, false, &hips);
  Body(hand, false, false);
  SceneObject& bone = Box("Bone", {-3, 0, 0}, {0.2f, 0.2f, 0.2f}, false, &hips);
  RigidBody& animated = Body(bone, true);
  Steps(30);
  const float hipsY = hips.GetTransform().Position().y;
  EXPECT_LT(hipsY, 9);
  EXPECT_NEAR(hand.GetTransform().Position().y, 10, 1e-4f);
  EXPECT_NEAR(bone.GetTransform().Position().y, hipsY, 1e-4f);
  RaycastHit hit;
  ASSERT_TRUE(World().Raycast({-3, 20, 0}, {0, -1, 0}, 30, hit));
  EXPECT_EQ(hit.Rigidbody(), &animated);
  EXPECT_NEAR(hit.point.y, hipsY + 0.1f, 1e-4f);
}

TEST_F(RigidBodyTest, AColliderMovingWithItsBodyStaysItsOwnUntilTheBodyIsOnItsWayOut) {
  // A crate on a truck, its lid a collider of the crate's. Moving the crate moves the lid with it;
  // once the crate's body is destroyed (it goes at the end of the frame), the next move hands the
  // lid to the truck at once, and a ray that hits the lid names the truck.
  SceneObject& truck = Box("Truck", {0, 0, 0});
  RigidBody& truckBody = Body(truck, true);
  SceneObject& crate = Object("Crate", {0, 2, 0}, &truck);
  RigidBody& crateBody = Body(crate, true);
  Collider& lid = *Box("Lid", {0, 1, 0}, {1, 0.2f, 1}, false, &crate).GetComponent<Collider>();
  Steps(1);
  ASSERT_EQ(lid.AttachedRigidbody(), &crateBody);
  RaycastHit hit;
  for (float x : {1.0f, 2.0f}) {
    crate.GetTransform().SetLocalPosition({x, 2, 0});
    ASSERT_TRUE(World().Raycast({x, 10, 0}, {0, -1, 0}, 20, hit));
    EXPECT_EQ(hit.collider, &lid);
    EXPECT_EQ(hit.Rigidbody(), &crateBody);
    EXPECT_NEAR(hit.point.y, 3.1f, 1e-4f);
  }
  Destroy(crateBody);
  crate.GetTransform().SetLocalPosition({3, 2, 0});
  ASSERT_TRUE(World().Raycast({3, 10, 0}, {0, -1, 0}, 20, hit));
  EXPECT_EQ(hit.collider, &lid);
  EXPECT_EQ(hit.Rigidbody(), &truckBody);
  EXPECT_NEAR(hit.point.y, 3.1f, 1e-4f);
}

TEST_F(RigidBodyTest, VelocityOutlivesASwitchOffAndForcesNeedAWorld) {
  SceneObject& crate = Box("Crate", {0, 0, 0});
  RigidBody& body = Body(crate, false, false);
  body.SetVelocity({0, 0, 2});
  crate.SetActive(false);
  EXPECT_EQ(body.Velocity(), Vector3(0, 0, 2));
  body.AddForce({0, 0, 100}, ForceMode::Impulse);  // not in a world: ignored
  crate.SetActive(true);
  Steps(1);
  EXPECT_NEAR(crate.GetTransform().Position().z, 2 * kStep, 1e-5f);
}

// Writes one value into the declared field of that name, as a scene file could hold it.
template <class V>
struct FieldWriter {
  std::string_view name;
  V value;
  template <class T>
  IgnoredFieldRules operator()(std::string_view field, T& member) {
    if constexpr (std::is_same_v<T, V>) {
      if (field == name) member = value;
    }
    return {};
  }
  template <class G, class S>
  void Property(std::string_view, G&&, S&&) {}
};

template <class C, class V>
std::function<void(SceneObject&)> Broken(std::string_view name, V value) {
  return [name, value](SceneObject& gate) {
    FieldWriter<V> writer{name, value};
    gate.AddComponent<C>().DeclareFields(writer);
  };
}

TEST_F(RigidBodyTest, BrokenSceneSettingsAreReportedAndReplaced) {
  // Values written past the loader (which repairs its own) reach the world broken, before the
  // components wake: the world repairs them as it takes them in.
  LogCapture log;
  SceneObject& track = Object("Track", {0, 0, 0});
  SceneObject& gate = Object("Gate", {0, 0, 0}, &track);
  {
    Runtime::CreationBatch batch(runtime);
    Broken<RigidBody>("mass", -2.0f)(gate);
    Broken<SphereCollider>("radius", -1.0f)(gate);
  }
  EXPECT_TRUE(log.Contains("Track/Gate: RigidBody.mass must be a positive number (got -2), using 1"));
  EXPECT_TRUE(log.Contains("Track/Gate: SphereCollider.radius must be finite and not negative (got -1), using 0.5"));
  EXPECT_FLOAT_EQ(gate.GetComponent<RigidBody>()->Mass(), 1);
  EXPECT_FLOAT_EQ(gate.GetComponent<SphereCollider>()->Radius(), 0.5f);
}

TEST_F(RigidBodyTest, EachPhysicsSettingHasItsRuleAndDefault) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::pair<std::function<void(SceneObject&)>, const char*> cases[] = {
      {Broken<BoxCollider>("size", Vector3(-1, 1, 1)),
       "BoxCollider.size must be finite and not negative (got (-1, 1, 1)), using (1, 1, 1)"},
      {Broken<BoxCollider>("center", Vector3(nan, 0, 0)),
       "BoxCollider.center must be finite (got (NaN, 0, 0)), using (0, 0, 0)"},
      {Broken<SphereCollider>("layer", 32), "SphereCollider.layer must be 0 to 31 (got 32), using 0"},
      {Broken<CapsuleCollider>("radius", -0.1f),
       "CapsuleCollider.radius must be finite and not negative (got -0.1), using 0.5"},
      {Broken<CapsuleCollider>("height", nan),
       "CapsuleCollider.height must be finite and not negative (got NaN), using 2"},
      {Broken<CapsuleCollider>("direction", 3), "CapsuleCollider.direction must be 0, 1 or 2 (got 3), using 1"},
      {Broken<RigidBody>("drag", -1.0f), "RigidBody.drag must be finite and not negative (got -1), using 0"},
      {Broken<RigidBody>("angularDrag", nan),
       "RigidBody.angularDrag must be finite and not negative (got NaN), using 0.05"},
      {Broken<RigidBody>("constraints", 1 | kFreezeRotationY),
       "RigidBody.constraints must be a combination of the bits 2 to 64 (got 33), using 32"},
  };
  for (const auto& [breakIt, message] : cases) {
    SCOPED_TRACE(message);
    LogCapture log;
    SceneObject& gate = Object("Gate", {0, 0, 0});
    {
      Runtime::CreationBatch batch(runtime);
      breakIt(gate);
      if (!gate.GetComponent<Collider>()) gate.AddComponent<SphereCollider>();
    }
    EXPECT_EQ(log.Count(std::string("Gate: ") + message), 1) << (log.Entries().empty() ? "" : log.Entries()[0].text);
    // Repaired: joining the world again finds nothing to report.
    log.Clear();
    gate.SetActive(false);
    gate.SetActive(true);
    EXPECT_TRUE(log.Entries().empty());
    Destroy(gate);
  }
}

TEST_F(RigidBodyTest, CopiesOfAPrefabCarryTheirPhysicsSettings) {
  SceneObject& prefab = Box("Crate", {0, 5, 0}, {2, 1, 1}, true);
  RigidBody& original = Body(prefab, false, false);
  original.SetMass(3);
  original.SetFreezeRotation(true);
  original.SetDrag(0.5f);
  SceneObject& copy = runtime.Instantiate(prefab, {10, 5, 0}, Quaternion(1, 0, 0, 0));
  RigidBody& body = *copy.GetComponent<RigidBody>();
  const BoxCollider& box = *copy.GetComponent<BoxCollider>();
  EXPECT_EQ(box.Size(), Vector3(2, 1, 1));
  EXPECT_TRUE(box.IsTrigger());
  EXPECT_FLOAT_EQ(body.Mass(), 3);
  EXPECT_TRUE(body.FreezeRotation());
  EXPECT_FALSE(body.UseGravity());
  EXPECT_FLOAT_EQ(body.Drag(), 0.5f);
  EXPECT_EQ(box.AttachedRigidbody(), &body);
  EXPECT_EQ(World().BodyCount(), 2);
  body.AddForce({0, 3, 0}, ForceMode::Impulse);
  EXPECT_FLOAT_EQ(body.Velocity().y, 1);
  EXPECT_FLOAT_EQ(original.Velocity().y, 0);
}

TEST_F(RigidBodyTest, WorldComesWithTheRuntimeAndTakesEverythingOut) {
  EXPECT_EQ(PhysicsWorld::Find(runtime), nullptr);
  SceneObject& crate = Box("Crate", {0, 0, 0});
  Body(crate);
  SceneObject& wall = Box("Wall", {0, 0, 5});
  PhysicsWorld* world = PhysicsWorld::Find(runtime);
  ASSERT_NE(world, nullptr);
  EXPECT_EQ(world->ColliderCount(), 2);
  EXPECT_EQ(world->BodyCount(), 1);
  Destroy(crate);
  Destroy(wall);
  Steps(1);
  EXPECT_EQ(world->ColliderCount(), 0);
  EXPECT_EQ(world->BodyCount(), 0);

  // A runtime that dies with bodies in its world leaves no objects behind.
  const int live = Object::LiveCount();
  {
    Runtime other;
    SceneObject& box = other.CreateObject("Box");
    box.AddComponent<BoxCollider>();
    box.AddComponent<RigidBody>();
    other.Frame(kStep);
  }
  EXPECT_EQ(Object::LiveCount(), live);
}

}  // namespace
}  // namespace physics_test
