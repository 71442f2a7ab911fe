// A scene reference left unset skips the work that needs it, with one error naming the object, the
// component and the field, however often the work is asked for.
#include "engine/core/required_references.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/log.h"
#include "game/combat/character.h"
#include "game/player/jumping_way.h"
#include "game/player/moving_object_positions.h"
#include "game/player/moving_velocity_object.h"
#include "game/track/custom_ragdoll.h"
#include "tests/game/physics_scene.h"

using namespace engine;

namespace {

// The using declaration makes BehaviourAttack public here, so the test can call it directly.
class ExposedCharacter : public Character {
 public:
  using Character::BehaviourAttack;
};

TEST(RequiredReferencesTest, AnUnsetReferenceIsReportedOnceAndItsWorkSkipped) {
  // Each case leaves out one reference, asks for the work several times, and supplies whatever
  // else would be reported first. The loop below runs it in a scene of its own and counts the
  // errors.
  struct Case {
    const char* error;  // empty: the reference is optional and a miss is silent
    std::function<void(game_test::PhysicsScene&, SceneObject&)> work;
  };
  const Case cases[] = {
      {"MovingObjectPositions.currentTransform is not set; skipped",
       [](game_test::PhysicsScene& scene, SceneObject& object) {
         object.AddComponent<MovingObjectPositions>().SetInputVector({1, 1, 0});
         scene.Steps(3);
       }},
      {"MovingVelocityObject.currentRb is not set; skipped",
       [](game_test::PhysicsScene& scene, SceneObject& object) {
         object.AddComponent<MovingVelocityObject>();
         scene.Steps(3);
       }},
      {"MovingVelocityObject.currentRigid is not set; skipped",
       [](game_test::PhysicsScene&, SceneObject& object) {
         auto& body = object.AddComponent<MovingVelocityObject>();
         for (bool state : {false, true, false}) body.TurnGravity(state);
       }},
      {"JumpingWay.endPoint is not set; skipped",
       [](game_test::PhysicsScene&, SceneObject& object) {
         auto& way = object.AddComponent<JumpingWay>();
         way.startPoint = Ref<Transform>(object.GetTransform());
         // Without an end point there is no arc, and the position passed in comes back unchanged.
         for (float t : {0.2f, 0.4f, 0.6f}) EXPECT_EQ(way.GetPositionByJumpingWay({1, 2, 3}, t), Vector3(1, 2, 3));
       }},
      {"CustomRagdoll.targetOfPush is not set; skipped",
       [](game_test::PhysicsScene& scene, SceneObject& object) {
         auto& ragdoll = object.AddComponent<CustomRagdoll>();
         // The bone is there to be pushed, so only the missing target keeps both pushes from
         // moving it.
         RigidBody& bone = scene.Ball("Bone", {0, 0, 0});
         ragdoll.rigidBodiesComponents.emplace_back(bone);
         ragdoll.ToPushRagdoll(1);
         ragdoll.ToPushWithTorque();
         EXPECT_EQ(bone.Velocity(), Vector3(0, 0, 0));
       }},
      {"Character.currentAnimator is not set; skipped",
       [](game_test::PhysicsScene&, SceneObject& object) {
         auto& fighter = object.AddComponent<Character>();
         fighter.IsMoving(true);
         fighter.CallToFight();
         // Damage does not depend on the animator: health still falls from 1 to 0.9. The fighter
         // survives, so the ragdoll, which is unset as well, is not asked for and adds no second
         // error.
         fighter.TakeDamage(0.1f, {0, 0, 0});
         EXPECT_FLOAT_EQ(fighter.hpValue, 0.9f);
       }},
      {"Character.currentCustomRagdoll is not set; skipped",
       [](game_test::PhysicsScene&, SceneObject& object) {
         auto& fighter = object.AddComponent<Character>();
         fighter.currentAnimator = Ref<Animator>(object.AddComponent<Animator>());
         // Damage of 2 is more than the full health of 1, so this hit already reaches for the
         // ragdoll; the later CallToDie asks again and must stay silent.
         fighter.TakeDamage(2, {0, 0, 0});
         EXPECT_FALSE(fighter.IsInAlive()) << "dies all the same";
         fighter.CallToDie();
       }},
      {"",
       [](game_test::PhysicsScene&, SceneObject& object) {
         object.AddComponent<ExposedCharacter>().BehaviourAttack();
         auto& ragdoll = object.AddComponent<CustomRagdoll>();
         ragdoll.TurnToKinematic(false);  // without animators
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    game_test::PhysicsScene scene;
    SceneObject& object = scene.Object("Track/Thing", {0, 0, 0});
    // Opened just before the work, so the capture holds what the work itself logs.
    LogCapture log;
    c.work(scene, object);
    int errors = 0;
    for (const LogEntry& entry : log.Entries()) {
      if (entry.level != LogLevel::Error) continue;
      ++errors;
      // The whole text is compared, so a complaint about another reference fails the case too.
      EXPECT_EQ(entry.text, c.error);
      EXPECT_EQ(entry.context, "Track/Thing");
    }
    // Exactly one error for a required reference, even where three steps or three calls needed it,
    // and none for the optional ones.
    EXPECT_EQ(errors, *c.error ? 1 : 0);
  }
}

}  // namespace
