// Trigger contacts: when they begin, who hears them, in which order, and what hooks may do meanwhile.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/log.h"
#include "tests/engine/physics/physics_fixture.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

namespace physics_test {
namespace {

class TriggerContactTest : public PhysicsTest {};

TEST_F(TriggerContactTest, ContactBeginsOncePerOverlapAndAgainOnlyAfterSeparation) {
  SceneObject& gate = Box("Gate", {0, 0, 5}, {2, 2, 1}, true);
  gate.AddComponent<ContactLog>();
  SceneObject& runner = Box("Runner", {0, 0, 0});
  Body(runner, true);
  runner.AddComponent<ContactLog>();

  // Walk through the gate one unit per step, back again, and through once more.
  const float path[] = {1, 2, 3, 4.2f, 5, 5.2f, 4.9f, 5.5f, 7, 8, 5, 5, 3};
  std::vector<int> contactSteps;
  for (int step = 0; step < static_cast<int>(std::size(path)); ++step) {
    runner.GetTransform().SetPosition({0, 0, path[step]});
    const size_t before = ContactLog::journal.size();
    Steps(1);
    if (ContactLog::journal.size() != before) contactSteps.push_back(step);
  }
  // The boxes overlap for z between 4 and 6: in at 4.2, out at 7, in again at 5, out at 3.
  EXPECT_THAT(contactSteps, ElementsAre(3, 10));
  EXPECT_THAT(ContactLog::journal, ElementsAre("Gate:Runner", "Runner:Gate", "Gate:Runner", "Runner:Gate"));
}

TEST_F(TriggerContactTest, ContactFollowsTheShapesNotTheirBounds) {
  // Each probe starts inside the trigger's bounds but clear of its shape, then moves well onto it.
  SceneObject& ball = Object("Ball", {0, 0, 0});
  ball.AddComponent<SphereCollider>().SetRadius(1);
  ball.GetComponent<SphereCollider>()->SetIsTrigger(true);
  SceneObject& pill = Object("Pill", {10, 0, 0});
  pill.AddComponent<CapsuleCollider>().SetIsTrigger(true);  // radius 0.5, from y = -1 to 1
  SceneObject& diamond = Box("Diamond", {20, 0, 0}, {2, 2, 2}, true);
  diamond.GetTransform().SetLocalEulerAngles({0, 0, 45});
  struct Case {
    SceneObject* trigger;
    Vector3 clear;
    Vector3 touching;
  };
  const Case cases[] = {
      {&ball, {0.9f, 0.9f, 0}, {0.6f, 0.6f, 0}},
      {&pill, {10.55f, 0.95f, 0}, {10.3f, 0.8f, 0}},
      {&diamond, {21.2f, 1.2f, 0}, {20.6f, 0.6f, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.trigger->Name());
    ContactLog::journal.clear();
    SceneObject& probe = Box("Probe", c.clear, {0.2f, 0.2f, 0.2f});
    Body(probe, true);
    probe.AddComponent<ContactLog>();
    Steps(2);
    EXPECT_THAT(ContactLog::journal, IsEmpty());
    probe.GetTransform().SetPosition(c.touching);
    Steps(1);
    EXPECT_THAT(ContactLog::journal, ElementsAre("Probe:" + c.trigger->Name()));
    Destroy(probe);
    Steps(1);
  }
}

TEST_F(TriggerContactTest, ContactNeedsARigidBodyOnOneSide) {
  struct Case {
    const char* name;
    bool triggerHasBody;
    bool otherIsTrigger;
    int otherBody;  // 0 none, 1 kinematic, 2 dynamic
    bool reported;
  };
  const Case cases[] = {
      {"tagged object without a body", false, false, 0, false},
      {"two static triggers", false, true, 0, false},
      {"kinematic body", false, false, 1, true},
      {"dynamic body", false, false, 2, true},
      {"dynamic body's trigger", false, true, 2, true},
      {"trigger on a body, static wall", true, false, 0, true},
      {"trigger on a body, static trigger", true, true, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ContactLog::journal.clear();
    {
      Runtime local;
      SceneObject& trigger = local.CreateObject("Trigger");
      trigger.AddComponent<BoxCollider>().SetIsTrigger(true);
      trigger.AddComponent<ContactLog>();
      if (c.triggerHasBody) trigger.AddComponent<RigidBody>().SetIsKinematic(true);
      SceneObject& other = local.CreateObject("Other");
      other.SetTag("PlayerControllerTag");
      other.GetTransform().SetPosition({0.5f, 0, 0});
      other.AddComponent<BoxCollider>().SetIsTrigger(c.otherIsTrigger);
      other.AddComponent<ContactLog>();
      if (c.otherBody) {
        auto& body = other.AddComponent<RigidBody>();
        body.SetIsKinematic(c.otherBody == 1);
        body.SetUseGravity(false);
      }
      local.Frame(kStep);
      local.Frame(kStep);
    }
    if (c.reported) {
      EXPECT_THAT(ContactLog::journal, UnorderedElementsAre("Trigger:Other", "Other:Trigger"));
    } else {
      EXPECT_THAT(ContactLog::journal, IsEmpty());
    }
  }
}

TEST_F(TriggerContactTest, ColliderOnAChildReportsToItsObjectAndToTheBodysObject) {
  SceneObject& gate = Box("Gate", {0, 0, 3}, {2, 2, 1}, true);
  gate.AddComponent<ContactLog>();
  SceneObject& runner = Object("Runner", {0, 0, 0});
  Body(runner, true);
  runner.AddComponent<ContactLog>();
  SceneObject& legs = Box("Legs", {0, 0, 1}, {0.5f, 0.5f, 0.5f}, false, &runner);
  legs.AddComponent<ContactLog>();
  EXPECT_EQ(legs.GetComponent<BoxCollider>()->AttachedRigidbody(), runner.GetComponent<RigidBody>());

  Steps(1);
  EXPECT_THAT(ContactLog::journal, IsEmpty());
  runner.GetTransform().SetPosition({0, 0, 1.5f});  // the legs reach the gate, the runner's origin does not
  Steps(1);
  EXPECT_THAT(ContactLog::journal, ElementsAre("Gate:Legs", "Legs:Gate", "Runner:Gate"));
}

TEST_F(TriggerContactTest, ContactsOfOneStepComeInTheOrderTheCollidersWereMade) {
  // Made in an order unrelated to their places along the track.
  for (const auto& [name, z] : {std::pair{"B", 2.0f}, {"C", 0.0f}, {"A", 1.0f}}) Box(name, {0, 0, z}, {1, 1, 1}, true);
  SceneObject& runner = Box("Runner", {0, 0, -10}, {1, 1, 4});
  Body(runner, true);
  runner.AddComponent<ContactLog>();
  Steps(1);
  runner.GetTransform().SetPosition({0, 0, 1});  // overlaps all three at once
  Steps(1);
  EXPECT_THAT(ContactLog::journal, ElementsAre("Runner:B", "Runner:C", "Runner:A"));
}

TEST_F(TriggerContactTest, FallingBodyEntersATriggerVolumeOnItsWayDown) {
  SceneObject& zone = Box("Zone", {0, 2, 0}, {4, 0.5f, 4}, true);
  zone.AddComponent<ContactLog>();
  Floor();
  SceneObject& ball = Object("Ball", {0, 5, 0});
  ball.AddComponent<SphereCollider>().SetRadius(0.25f);
  Body(ball);
  Steps(150);  // falls through the zone and comes to rest on the floor
  EXPECT_THAT(ContactLog::journal, ElementsAre("Zone:Ball"));
  EXPECT_NEAR(ball.GetTransform().Position().y, 0.25f, 0.02f);
}

// Hooks run outside the simulation, so they may switch colliders off, make new ones and push bodies.
class Breaker : public Component {
 public:
  SceneObject* toSwitchOff = nullptr;

 protected:
  void OnTriggerContact(Collider& other) override {
    ContactLog::journal.push_back(Owner().Name() + ":" + other.Owner().Name());
    if (toSwitchOff) toSwitchOff->SetActive(false);
    if (RigidBody* body = other.AttachedRigidbody()) body->AddForce({0, 5, 0}, ForceMode::Impulse);
    SceneObject& made = Owner().GetRuntime().CreateObject("Made");
    made.AddComponent<BoxCollider>().SetIsTrigger(true);
    made.AddComponent<ContactLog>();
  }
};

TEST_F(TriggerContactTest, HooksMayChangeTheWorldWhileContactsAreDelivered) {
  SceneObject& first = Box("First", {0, 0, 0}, {1, 1, 1}, true);
  SceneObject& second = Box("Second", {0, 0, 0}, {1, 1, 1}, true);
  second.AddComponent<ContactLog>();
  first.AddComponent<Breaker>().toSwitchOff = &second;
  SceneObject& ball = Box("Ball", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
  RigidBody& body = Body(ball, false, false);

  Steps(1);
  // Second was switched off by First's hook before its own turn came; the ball was pushed at once.
  EXPECT_THAT(ContactLog::journal, ElementsAre("First:Ball"));
  EXPECT_FLOAT_EQ(body.Velocity().y, 5.0f);
  ContactLog::journal.clear();
  Steps(1);
  // The new trigger sits where the ball was; it reports from the next step on.
  EXPECT_THAT(ContactLog::journal, ElementsAre("Made:Ball"));
}

TEST_F(TriggerContactTest, SwitchingAColliderOffAndOnInsideATriggerReportsAgain) {
  SceneObject& gate = Box("Gate", {0, 0, 0}, {2, 2, 2}, true);
  gate.AddComponent<ContactLog>();
  SceneObject& runner = Box("Runner", {0, 0, 0});
  Body(runner, true);
  Steps(2);
  EXPECT_THAT(ContactLog::journal, ElementsAre("Gate:Runner"));
  runner.GetComponent<BoxCollider>()->SetEnabled(false);
  Steps(1);
  runner.GetComponent<BoxCollider>()->SetEnabled(true);
  Steps(2);
  EXPECT_THAT(ContactLog::journal, ElementsAre("Gate:Runner", "Gate:Runner"));
}

TEST_F(TriggerContactTest, SleepingBodyInsideATriggerDoesNotLeaveAndReenterIt) {
  Floor();
  SceneObject& zone = Box("Zone", {0, 0.5f, 0}, {4, 1, 4}, true);
  zone.AddComponent<ContactLog>();
  SceneObject& crate = Box("Crate", {0, 0.5f, 0});
  RigidBody& body = Body(crate);
  Steps(300);
  EXPECT_TRUE(body.IsSleeping());
  body.WakeUp();
  Steps(5);
  EXPECT_THAT(ContactLog::journal, ElementsAre("Zone:Crate"));
}

TEST_F(TriggerContactTest, ARestingBodyIsTestedAgainWhenEitherSideIsMovedByCode) {
  // Nothing that rests is tested again each step; a move by code on either side must still count,
  // also one that keeps the bounds overlapping (a ball beside a box's corner) and so keeps the pair.
  // The crate is kinematic, so that only the moved side has moved.
  SceneObject& zone = Object("Zone", {10, 0.5f, 0});
  SphereCollider& ball = zone.AddComponent<SphereCollider>();
  ball.SetRadius(0.5f);
  ball.SetIsTrigger(true);
  zone.AddComponent<ContactLog>();
  SceneObject& crate = Box("Crate", {0, 0.5f, 0});
  Body(crate, true);
  Steps(100);
  struct Move {
    const char* what;
    Transform& transform;
    Vector3 to;
    std::ptrdiff_t contactsAfter;  // the zone's reports of the crate so far
  };
  const Move moves[] = {
      {"the zone onto the crate", zone.GetTransform(), {0, 0.5f, 0}, 1},
      {"the zone beside the crate's top corner", zone.GetTransform(), {0.9f, 1.4f, 0.9f}, 1},
      {"the zone back onto it", zone.GetTransform(), {0, 0.5f, 0}, 2},
      {"the crate with its corner beside the zone", crate.GetTransform(), {-0.9f, 0.5f, -0.9f}, 2},
      {"the crate back around the zone", crate.GetTransform(), {0, 0.5f, 0}, 3},
  };
  for (const Move& move : moves) {
    move.transform.SetPosition(move.to);
    Steps(2);
    EXPECT_EQ(std::count(ContactLog::journal.begin(), ContactLog::journal.end(), "Zone:Crate"), move.contactsAfter)
        << move.what;
  }
}

}  // namespace
}  // namespace physics_test
