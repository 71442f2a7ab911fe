// The fighter base: the animator parameter each operation sets, damage in single precision, a
// single death that throws the ragdoll, and attacks passed to the target.
#include "game/combat/character.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "tests/game/physics_scene.h"

using namespace engine;

namespace {

// Opens the protected steps of the base to the tests.
class TestFighter : public Character {
 public:
  using Character::BehaviourAttack;
  using Character::ToDie;
};

// A damageable that is not a fighter: it records what it was given.
class Dummy : public Component, public IDamageable {
 public:
  // Each entry holds the power and position of one call, in call order, so a test can check both
  // the number of hits and their exact values.
  std::vector<std::pair<float, Vector3>> hits;
  void TakeDamage(float _argPower, Vector3 _positionDamage) override { hits.emplace_back(_argPower, _positionDamage); }
};

// Plain pointers into the scene that built the fighter, so it must not be used after that scene is
// gone.
struct Fighter {
  TestFighter* character;
  Animator* animator;
  CustomRagdoll* ragdoll;
  RigidBody* bone;
};

/// A fighter with an animator and a one-bone ragdoll pushed along +z (2 units away).
Fighter MakeFighter(game_test::PhysicsScene& scene) {
  // Wires the parts by hand and runs no frame, so Init has not run yet when this returns. Tests
  // that need the ragdoll in its animated state step the scene once themselves.
  SceneObject& model = scene.Object("Fighter", {0, 5, 0});
  Fighter f{&model.AddComponent<TestFighter>(), &model.AddComponent<Animator>(), &model.AddComponent<CustomRagdoll>(),
            &scene.Ball("Bone", {0, 5, 0})};
  f.character->currentAnimator = Ref<Animator>(f.animator);
  f.character->currentCustomRagdoll = Ref<CustomRagdoll>(f.ragdoll);
  f.ragdoll->animatorToTurn = Ref<Animator>(f.animator);
  f.ragdoll->rigidBodiesComponents.emplace_back(f.bone);
  // The distance matters as well as the direction: the push uses the whole vector from bone to
  // target, here (0, 0, 2), so the throw is twice as fast as with a target 1 unit away.
  f.ragdoll->targetOfPush = Ref<Transform>(scene.Object("Target", {0, 5, 2}).GetTransform());
  return f;
}

// Copies the history into a vector, so that it can be compared as a whole with the expected list.
std::vector<AnimatorRecord> Records(const Animator& animator) {
  return {animator.History().begin(), animator.History().end()};
}

TEST(CharacterTest, EachOperationSetsItsAnimatorParameter) {
  using Kind = AnimatorParameterKind;
  struct Case {
    const char* operation;
    std::function<void(TestFighter&)> call;
    // The records expected, in order; an empty list means the call must leave the animator alone.
    std::vector<std::pair<std::string, Kind>> set;  // value true unless the bool is switched off
    bool value = true;
  };
  const std::vector<Case> cases = {
      {"CallToFight", [](TestFighter& c) { c.CallToFight(); }, {{"IsFightIdle", Kind::Trigger}}},
      {"CallToStun", [](TestFighter& c) { c.CallToStun(); }, {{"IsStun", Kind::Trigger}}},
      {"CallToFatalityKill", [](TestFighter& c) { c.CallToFatalityKill(); }, {{"IsFatalityKick", Kind::Trigger}}},
      {"IsMoving(true)", [](TestFighter& c) { c.IsMoving(true); }, {{"IsWalk", Kind::Bool}}},
      {"IsMoving(false)", [](TestFighter& c) { c.IsMoving(false); }, {{"IsWalk", Kind::Bool}}, false},
      {"IsJumping(true)", [](TestFighter& c) { c.IsJumping(true); }, {{"IsJumpTrigger", Kind::Trigger}}},
      {"IsJumping(false)", [](TestFighter& c) { c.IsJumping(false); }, {}},
      {"ToKickRunForwardRun", [](TestFighter& c) { c.ToKickRunForwardRun(); }, {{"IsRunKickForward", Kind::Trigger}}},
      {"ToKickRunRound", [](TestFighter& c) { c.ToKickRunRound(); }, {{"IsRunKickRound", Kind::Trigger}}},
      {"BehaviourAttack", [](TestFighter& c) { c.BehaviourAttack(); }, {{"IsAttack", Kind::Trigger}}},
      {"TakeDamage",
       [](TestFighter& c) {
         // A hit of 0.1 leaves 0.9 hit points, so the fighter survives and no step of dying mixes
         // with the one trigger expected here.
         c.TakeDamage(0.1f, {0, 0, 0});
       },
       {{"IsTakeDamage", Kind::Trigger}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.operation);
    // A new scene for each case, so every history starts empty.
    game_test::PhysicsScene scene;
    Fighter f = MakeFighter(scene);
    c.call(*f.character);
    std::vector<AnimatorRecord> expected;
    for (const auto& [name, kind] : c.set) expected.push_back({0, name, kind, c.value});
    // Compares complete lists, so an extra record fails just as a missing or wrong one does.
    EXPECT_EQ(Records(*f.animator), expected);
  }
  // IsJumping sets the trigger IsJumpTrigger instead, so no case above covers this name and it is
  // checked on its own.
  EXPECT_STREQ(Character::animIsJumpBool, "IsJump");
}

// Hits a fighter of 1 hit point ten times and checks both sides of the border: alive and animated
// after nine, dead and thrown after ten.
TEST(CharacterTest, TenHitsOfOneTenthKillInSinglePrecision) {
  game_test::PhysicsScene scene;
  Fighter f = MakeFighter(scene);
  scene.Steps(1);  // first frame: Init puts the ragdoll into its animated state
  ASSERT_TRUE(f.bone->IsKinematic());
  ASSERT_TRUE(f.character->IsInAlive());

  LogCapture log;
  for (int hit = 1; hit <= 9; ++hit) f.character->TakeDamage(0.1f, {0, 0, 0});
  EXPECT_NEAR(f.character->hpValue, 0.1f, 1e-6f);
  EXPECT_TRUE(f.character->IsInAlive());
  EXPECT_TRUE(f.bone->IsKinematic());

  f.character->TakeDamage(0.1f, {0, 0, 0});
  // Float subtraction ends just below zero (in double it would stay just above, and live).
  EXPECT_LT(f.character->hpValue, 0);
  EXPECT_GT(f.character->hpValue, -1e-6f);
  EXPECT_FALSE(f.character->IsInAlive());
  EXPECT_FALSE(f.bone->IsKinematic());
  EXPECT_TRUE(f.bone->UseGravity());
  EXPECT_FALSE(f.animator->IsEnabled()) << "the ragdoll switch turns the animator off";
  EXPECT_EQ(log.Count("CustomRagdoll ToPush ragdoll _coeffOfPower = 1"), 1);
  // The target is 2 units away and a coefficient of 1 becomes 1 + 0.2, so the speed is 2 × 1.2 ×
  // 10 = 24 units a second.
  EXPECT_NEAR(f.bone->Velocity().z, 2 * 1.2f * 10, 1e-4f) << "thrown with coefficient 1";
}

// Unlike 0.1, the value 0.5 is exact in binary, so this hit ends at precisely 0 and shows that
// zero itself counts as dead.
TEST(CharacterTest, AHitToExactlyZeroKills) {
  game_test::PhysicsScene scene;
  Fighter f = MakeFighter(scene);
  f.character->hpValue = 0.5f;
  f.character->TakeDamage(0.5f, {0, 0, 0});
  EXPECT_EQ(f.character->hpValue, 0);
  EXPECT_FALSE(f.character->IsInAlive());
}

TEST(CharacterTest, TheDeadDieOnlyOnceButStillTakeHits) {
  game_test::PhysicsScene scene;
  Fighter f = MakeFighter(scene);
  auto& effect = f.character->Owner().AddComponent<engine::ParticleSystem>();
  f.character->fxDie = engine::Ref<engine::ParticleSystem>(effect);
  // The first frame runs before the death, so the check below shows that the effect does not start
  // by itself.
  scene.Steps(1);
  EXPECT_FALSE(effect.IsPlaying());
  f.character->CallToDie();
  EXPECT_TRUE(effect.IsPlaying()) << "the death effect plays at death";
  ASSERT_FALSE(f.character->IsInAlive());
  // No frame runs from here on, so gravity cannot change the velocity, and the later comparison
  // can be exact: any difference would be a second push.
  const Vector3 thrown = f.bone->Velocity();
  EXPECT_GT(thrown.z, 0);

  LogCapture log;
  // Drops the records made so far, so that the single record checked at the end can only come from
  // the calls below.
  f.animator->ClearHistory();
  f.character->CallToDie();
  // Dying by call left the hit points at 1, so this hit takes them to 1 - 1.5 = -0.5. It reaches
  // zero a second time, yet must not throw the ragdoll again.
  f.character->TakeDamage(1.5f, {0, 0, 0});
  EXPECT_EQ(f.bone->Velocity(), thrown) << "no second push";
  EXPECT_FALSE(log.Contains("ToPush"));
  EXPECT_FLOAT_EQ(f.character->hpValue, -0.5f) << "no alive test before the damage";
  ASSERT_EQ(f.animator->History().size(), 1u);
  EXPECT_EQ(f.animator->History()[0].parameter, "IsTakeDamage");
}

TEST(CharacterTest, AttacksHitTheTargetAndNothingElse) {
  game_test::PhysicsScene scene;
  Fighter attacker = MakeFighter(scene);
  Dummy& dummy = scene.Object("Dummy", {0, 0, 0}).AddComponent<Dummy>();
  // Power and position must arrive unchanged, so each component has a different value and a swap
  // would show.
  attacker.character->ToAttack(&dummy, 0.25f, {1, 2, 3});
  ASSERT_EQ(dummy.hits.size(), 1u);
  EXPECT_EQ(dummy.hits[0], std::make_pair(0.25f, Vector3(1, 2, 3)));
  EXPECT_TRUE(attacker.animator->History().empty()) << "the attacker's own animator is not touched";

  // The defender lives in a scene of its own, since an attack needs nothing but the pointer to its
  // target.
  game_test::PhysicsScene other;
  Fighter defender = MakeFighter(other);
  attacker.character->ToAttack(defender.character, 0.4f, {0, 0, 0});
  EXPECT_FLOAT_EQ(defender.character->hpValue, 0.6f);
  attacker.character->ToAttack(nullptr, 1, {0, 0, 0});  // no target: nothing happens
  EXPECT_EQ(dummy.hits.size(), 1u);
  EXPECT_FLOAT_EQ(attacker.character->hpValue, 1);
}

TEST(CharacterTest, InitSkipsAMissingRagdollAndMakesTheFighterAliveAgain) {
  game_test::PhysicsScene scene;
  Fighter f = MakeFighter(scene);
  // Taken away before the first frame, so neither the death nor Init below has a ragdoll to work
  // on.
  f.character->currentCustomRagdoll = nullptr;
  f.character->CallToDie();
  EXPECT_FALSE(f.character->IsInAlive());
  // Called by hand and without a frame. With a ragdoll present, Init would also make the bone
  // kinematic, so the bone left as it was shows that this step was skipped while the fighter still
  // came back to life.
  f.character->Init();
  EXPECT_TRUE(f.character->IsInAlive());
  EXPECT_FALSE(f.bone->IsKinematic()) << "no ragdoll to put into its animated state";
}

}  // namespace
