// The runner's driver on the game's player prefab: standing until the run starts, steering within
// the borders, forward speed from the legs and the slow-downs, the death threshold with and without
// shield, jumps along jump ways, the glide to the fight position, and the level progress it feeds.
#include "game/player/player_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/content/build_list.h"
#include "engine/physics/rigid_body.h"
#include "game/economy/upgrade_button_power_legs.h"
#include "game/economy/upgrade_button_shield.h"
#include "game/player/input_system.h"
#include "game/player/moving_object_positions.h"
#include "tests/game/game_fixture.h"
#include "tests/game/player/runner_scene.h"

using namespace engine;
using game_test::kStep;

namespace {

// Neither pad has a position of its own, so its marker positions are also world positions. The
// pads differ in place and height, which lets a jump on the second be told from a continued jump
// on the first.
constexpr const char* kLevel = R"({"objects": [
  {"name": "Level Progress", "components": {"LvlProgressBar": {"containerObjectToHide": "Level Progress/Bar"}},
   "children": [{"name": "Bar"}]},
  {"name": "Touch Area", "components": {"InputSystem": {}}},
  {"prefab": "prefabs/player.json", "position": [0, 0, 2]},
  {"name": "Pad", "components": {"JumpingWay": {"startPoint": "Pad/From", "endPoint": "Pad/To", "testheight": 2}},
   "children": [{"name": "From", "position": [0, 0, 10]}, {"name": "To", "position": [0, 1, 20]}]},
  {"name": "Pad 2", "components": {"JumpingWay": {"startPoint": "Pad 2/From", "endPoint": "Pad 2/To", "testheight": 3}},
   "children": [{"name": "From", "position": [0, 0, 30]}, {"name": "To", "position": [0, 0, 40]}]}
]})";

// What the run manager, the lose trigger and the fight driver give the runner, and what it asks of them.
class RunSeams : public Component, public IRunMarkers, public ILoseTrigger, public IFightHandler {
 public:
  // Hands out whatever the marker reference holds at the time of the call, so the markers must be
  // assigned before the runner's first frame reads them.
  Transform* GetStartPoint() const override { return start.Get(); }
  Transform* GetEndPoint() const override { return end.Get(); }
  // Counts every call without filtering repeats, so a test can see how often the runner reports a
  // loss. It also samples the ragdoll at that very moment: a first body that is already
  // non-kinematic means the fall came before the report. The flag is or-ed, so a later call cannot
  // clear it.
  void CallToLoseGame() override {
    ++loses;
    ragdollFellBeforeLose =
        ragdollFellBeforeLose || !watched->currentCustomRagdoll->rigidBodiesComponents[0]->IsKinematic();
  }
  void CallToFight(CharactersPlayerController* _characterPlayer, ClickingSuccessController* _clickingSuccess,
                   FightingSuccess* _fightingSuccess, BossMain* _boss, CustomProgressBarUI* _progressBar,
                   MovingObject* _movingObj) override {
    // Keeps the arguments as plain pointers for comparing identities later; nothing here owns or
    // starts a fight.
    fights.push_back({_characterPlayer, _clickingSuccess, _fightingSuccess, _boss, _progressBar, _movingObj});
  }

  Ref<Transform> start, end;
  // Must be set before a loss can be reported, because CallToLoseGame reads its ragdoll without a
  // null check.
  CharacterPlayer* watched = nullptr;
  int loses = 0;
  bool ragdollFellBeforeLose = false;
  struct Fight {
    CharactersPlayerController* holder;
    ClickingSuccessController* meter;
    FightingSuccess* counter;
    BossMain* boss;
    CustomProgressBarUI* bar;
    MovingObject* body;
  };
  std::vector<Fight> fights;
};

// A complete level with its own runtime, ready to run once constructed. Tests build several of
// them, one per case or side by side, so positions, slow-downs and jumps never carry over. Static
// upgrade coefficients are shared between them, however.
class RunnerRun : public runner_scene::RunnerScene {
 public:
  explicit RunnerRun(bool withRunManager = true) {
    Load(kLevel);
    player = &Get<PlayerController>("Player");
    body = &Get<MovingObjectPositions>("Player");
    input = &Get<InputSystem>("Touch Area");
    a = &Get<CharacterPlayer>("Player/Characters/RunnerA");
    // Added after the level is loaded but before the first step, so it is already there when the
    // player's set-up looks for its markers and handlers.
    seams = &runtime.CreateObject("Run Manager").AddComponent<RunSeams>();
    seams->watched = a;
    if (withRunManager) {
      SceneObject& start = runtime.CreateObject("Start");
      SceneObject& end = runtime.CreateObject("End");
      start.GetTransform().SetPosition({0, 0, 2});
      // The start marker sits at the runner's own z of 2 and the end at 82, a track of 80 units,
      // so progress begins at exactly 0.
      end.GetTransform().SetPosition({0, 0, 82});
      seams->start = start.GetTransform();
      seams->end = end.GetTransform();
    } else {
      // No run manager: nothing in the loaded scenes gives the runner its markers.
      Destroy(*seams);
    }
    Steps(1);  // first frames: the player's set-up
  }
  Vector3 Position() const { return player->GetTransform().Position(); }
  /// The runner's legs set at once, as a legs-power upgrade sets its starting value.
  void SetLegs(float coefficient) {
    // The coefficient is static and CallChangeDefaultValue reads it, so it is set just for these
    // calls and put back to 0 afterwards. Otherwise the next legs to take their starting value
    // would pick it up too.
    UpgradeButtonPowerLegs::coeffPowerLegs = coefficient;
    // Both looks get the value, the hidden one included, so the two stay equal if the character is
    // switched.
    for (const char* look : {"Player/Characters/RunnerA", "Player/Characters/RunnerB"})
      Get<CharacterPlayer>(look).currentLegs->CallChangeDefaultValue(false);
    UpgradeButtonPowerLegs::coeffPowerLegs = 0;
    // Easing takes 21 physics steps; one more makes sure it has ended before a test reads the
    // legs. A runner that is already moving runs on during these steps.
    Steps(22);
  }
  void Press() { input->OnPointerDown({}); }
  // The delta is the movement of this one event, not a distance since the press, so a steady drag
  // needs a call before each step.
  void Drag(float dx) {
    PointerEventData event;
    event.delta = {dx, 0};
    input->OnDrag(event);
  }

  PlayerController* player = nullptr;
  MovingObjectPositions* body = nullptr;
  InputSystem* input = nullptr;
  CharacterPlayer* a = nullptr;
  // Usable only when built with a run manager; without one the component is destroyed in the
  // constructor and this pointer must not be followed.
  RunSeams* seams = nullptr;
};

class PlayerControllerTest : public ::testing::Test, FreshGameState {};

TEST_F(PlayerControllerTest, StandsStillUntilTheRunStartsThenRunsForwardWithoutInput) {
  RunnerRun run;
  EXPECT_FALSE(run.Find("Level Progress/Bar")->ActiveSelf()) << "the bar waits hidden for the run";
  run.Press();
  run.Drag(60);
  run.Steps(30);
  EXPECT_EQ(run.Position(), Vector3(0, 0, 2)) << "dragging before the first touch of the run moves nothing";
  EXPECT_FALSE(run.a->currentAnimator->GetBool("IsWalk"));

  // Lifting the finger ends the earlier drag, so the run that follows has no steering and x can be
  // compared with exactly 0.
  run.input->OnPointerUp({});
  run.player->CallToStart();
  run.player->SetMovingState(true);
  EXPECT_TRUE(run.Find("Level Progress/Bar")->ActiveSelf());
  run.Steps(60);
  // 60 steps are 1.2 seconds of game time, and from z 2 the runner must cover more than 2 units in
  // them.
  EXPECT_GT(run.Position().z, 4);
  EXPECT_EQ(run.Position().x, 0);
  EXPECT_TRUE(run.a->currentAnimator->GetBool("IsWalk"));
  EXPECT_FLOAT_EQ(run.body->inputedVector.y, 0.06f) << "legs 0 on the level's curve: the base input";
}

TEST_F(PlayerControllerTest, ADragToTheFarRightLeavesTheRunnerAtTheBorderAfterEveryStep) {
  RunnerRun run;
  run.player->rightSideClamp = 4;
  run.player->SetMovingState(true);
  run.Press();
  bool reached = false;
  for (int step = 0; step < 120; ++step) {
    run.Drag(80);
    run.Steps(1);
    // Checked after each step and not just at the end, so an overshoot that is corrected one step
    // later still fails.
    ASSERT_LE(run.Position().x, 4) << "step " << step;
    // An exact comparison works because the runner is put on the border value itself; without this
    // the test would also pass for a runner that never gets that far.
    reached = reached || run.Position().x == 4;
  }
  EXPECT_TRUE(reached);
  EXPECT_FLOAT_EQ(run.body->inputedVector.x, run.body->clampLimitMax.x) << "the body clamps a drag of 80 pixels a step";
  EXPECT_NE(run.a->roamingCharacter->targetOffset.z, 0) << "the runner leans into the steering";

  run.input->OnPointerUp({});
  run.Steps(1);
  EXPECT_EQ(run.body->inputedVector.x, 0) << "no finger, no steering";
}

TEST_F(PlayerControllerTest, ForwardInputFollowsTheLegsCurveAndHitsSlowItUntilAfterTheLatest) {
  RunnerRun run;
  // A straight line from 0.5 at legs 0 to 1.5 at legs 1 gives a factor of 1 at legs 0.5, so the
  // expected input is the bare 0.06 and the slow-downs below can be read off directly.
  run.player->speedSlowCurve = Curve::Linear(0, 0.5f, 1, 1.5f);  // 1 at legs 0.5
  run.SetLegs(0.5f);
  run.player->SetMovingState(true);
  run.Steps(1);
  EXPECT_FLOAT_EQ(run.body->inputedVector.y, 0.06f);

  run.player->CallSomeSlowFactor(run.player->slowFactor);
  run.Steps(10);  // 0.2 s
  EXPECT_FLOAT_EQ(run.body->inputedVector.y, 0.06f * 0.9f);
  run.player->CallSomeSlowFactor(run.player->slowFactor);
  run.Steps(1);
  // Two hits subtract 0.1 each: 0.06 × 0.8 = 0.048. Multiplying the factors would give 0.06 × 0.81
  // = 0.0486 instead.
  EXPECT_FLOAT_EQ(run.body->inputedVector.y, 0.048f) << "slow-downs in quick succession add up";
  // The first hit is now 23 steps or 0.46 seconds old, well past its own 0.3 seconds, while the
  // second is only 13 steps old. Had each hit ended by itself, the input would already have risen.
  run.Steps(12);  // 0.26 s after the second hit
  EXPECT_FLOAT_EQ(run.body->inputedVector.y, 0.048f) << "the first hit's return was called off";
  run.Steps(4);
  EXPECT_FLOAT_EQ(run.body->inputedVector.y, 0.06f) << "full speed 0.3 s after the latest hit";

  // Long legs run faster than short ones on the level's own curve, up to the body's limit.
  RunnerRun curve;
  // Starts below any forward input, so the first pass only requires more than -1 and each later
  // one more than the shorter legs before it.
  float previous = -1;
  for (float legs : {-0.5f, 0.0f, 0.5f, 1.2f}) {
    curve.SetLegs(legs);
    curve.player->SetMovingState(true);
    curve.Steps(1);
    EXPECT_GT(curve.body->inputedVector.y, previous) << legs;
    EXPECT_LE(curve.body->inputedVector.y, 0.14f);
    previous = curve.body->inputedVector.y;
  }
}

TEST_F(PlayerControllerTest, AHitKillsWhenTheLegsMinusTheDamageReachTheLimitWithAndWithoutShield) {
  struct Case {
    float shield;
    float damage;
    float legs;
    bool dies;
  };
  // The hit kills when legs - (1 - shield) × damage comes down to -0.1. Legs 0.1 with damage 0.2
  // land on -0.1 and die, while 0.11 ends at -0.09 and lives. A shield of 0.5 halves the damage to
  // 0.1, which moves the same edge to legs 0.
  const Case cases[] = {
      {0, 0.2f, 0.1f, true},      {0, 0.2f, 0.11f, false}, {0.5f, 0.2f, 0, true},
      {0.5f, 0.2f, 0.01f, false}, {0, 0.3f, 0.5f, false},  {0, 0.3f, 0.2f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "shield " << c.shield << ", damage " << c.damage << ", legs " << c.legs);
    RunnerRun run;
    run.SetLegs(c.legs);
    run.player->SetMovingState(true);
    // Written in every case, the zero ones too, because the static value outlives the RunnerRun of
    // the case before.
    UpgradeButtonShield::coeffShield = c.shield;
    EXPECT_EQ(run.player->CallCheckToDie(c.damage), c.dies);
    // The death test weighs the full applied damage, but the legs shrink by only a hundredth of
    // it. With shield 0.5, damage 0.2 and legs 0.01, the applied damage is 0.1 and the legs'
    // target becomes 0.009.
    const float applied = (1 - c.shield) * c.damage;
    EXPECT_FLOAT_EQ(run.a->currentLegs->targetCoeffOfLegs(), c.legs - applied / 100)
        << "the legs lose the damage in percent";
    EXPECT_EQ(run.player->IsInAlive(), !c.dies);
    EXPECT_EQ(run.player->isLockToMove, c.dies);
    EXPECT_EQ(run.seams->loses, c.dies ? 1 : 0);
    EXPECT_EQ(run.a->IsInAlive(), !c.dies);
  }
}

TEST_F(PlayerControllerTest, ADeathStopsTheRunAtOnceAndReportsTheLossBeforeTheRagdollsFall) {
  RunnerRun run;
  run.player->SetMovingState(true);
  run.Press();
  run.Drag(40);
  run.Steps(20);
  ASSERT_NE(run.body->inputedVector, Vector2(0, 0));
  ASSERT_TRUE(run.player->CallCheckToDie(0.2f));
  // No step runs between the hit and this check, so the input must be cleared inside
  // CallCheckToDie itself. The drags further down show that it also stays cleared.
  EXPECT_EQ(run.body->inputedVector, Vector2(0, 0)) << "the body takes no more input from this step on";
  EXPECT_EQ(run.seams->loses, 1);
  EXPECT_FALSE(run.seams->ragdollFellBeforeLose);
  EXPECT_FALSE(run.a->currentCustomRagdoll->rigidBodiesComponents[0]->IsKinematic()) << "then the ragdolls fall";
  for (int step = 0; step < 10; ++step) {
    run.Drag(40);
    run.Steps(1);
    EXPECT_EQ(run.body->inputedVector, Vector2(0, 0));
  }
  EXPECT_TRUE(run.player->CallCheckToDie(0.2f)) << "a hit on a dead runner tests again";
  EXPECT_EQ(run.seams->loses, 2) << "the lose trigger ignores repeats itself";
}

TEST_F(PlayerControllerTest, AJumpFollowsTheArcForTwoSecondsOfPhysicsStepsAndASecondPadStartsAfresh) {
  RunnerRun run;
  run.player->SetMovingState(true);
  run.player->CallSetJumpingProcedure(&run.Get<JumpingWay>("Pad"));
  EXPECT_EQ(run.a->currentAnimator->History().back().parameter, "IsJumpTrigger");
  // The arc's t is 0 here, so the runner jumps from z 2 to the pad's start marker without waiting
  // for a physics step.
  EXPECT_EQ(run.Position(), Vector3(0, 0, 10)) << "placed on the arc at t = 0 in the call";

  int steps = 0;
  // The cap of 200 steps turns a jump that never ends into a failed check below instead of a
  // hanging test.
  while (run.player->IsJumping() && steps < 200) {
    run.Steps(1);
    ++steps;
    if (steps == 50) {
      // Halfway, the line between the markers is at y 0.5 and z 15, and the bump adds its full
      // height of 2, so the expected point is (0, 2.5, 15).
      const Vector3 top = JumpingWay::Parabola3({0, 0, 10}, {0, 1, 20}, 2, 0.5f);
      EXPECT_NEAR(run.Position().y, top.y, 1e-4f) << "t advances 0.01 per physics step";
      EXPECT_NEAR(run.Position().z, top.z, 1e-4f);
    }
  }
  EXPECT_GE(steps, 100);
  EXPECT_LE(steps, 101) << "2 seconds of game time";
  EXPECT_TRUE(run.Get<ParticleSystem>("Player/Landing Fx").IsPlaying());

  run.player->CallSetJumpingProcedure(&run.Get<JumpingWay>("Pad"));
  run.Steps(30);
  run.player->CallSetJumpingProcedure(&run.Get<JumpingWay>("Pad 2"));
  EXPECT_EQ(run.Position(), Vector3(0, 0, 30)) << "the second pad's arc from its own start";
  // The first jump had used 30 of its 100 steps, so its count would have run out 70 steps into
  // this stretch. Still jumping after 99 shows that the second pad counts from zero.
  run.Steps(99);
  EXPECT_TRUE(run.player->IsJumping()) << "the first jump's count was replaced";
  run.Steps(2);
  EXPECT_FALSE(run.player->IsJumping());
}

TEST_F(PlayerControllerTest, TheRunnerSteersInTheAir) {
  RunnerRun run;
  run.player->SetMovingState(true);
  run.player->CallSetJumpingProcedure(&run.Get<JumpingWay>("Pad"));
  run.Press();
  for (int step = 0; step < 30; ++step) {
    run.Drag(20);
    run.Steps(1);
  }
  // The arc sets only y and z and keeps the runner's x, so steering still moves it sideways. After
  // 30 steps t is about 0.3 and y about 1.98, far above the bound of 0.5.
  EXPECT_GT(run.Position().x, 1);
  EXPECT_GT(run.Position().y, 0.5f);
}

TEST_F(PlayerControllerTest, TheFightStopsTheRunAndGlidesExactlyOntoTheFightPosition) {
  RunnerRun run;
  run.player->SetMovingState(true);
  run.Steps(40);
  BossMain& boss = run.runtime.CreateObject("Boss").AddComponent<BossMain>();
  // The fight's screen parts, which the level leaves to be found among the loaded scenes.
  auto& meter = run.runtime.CreateObject("Tap Meter").AddComponent<ClickingSuccessController>();
  auto& counter = run.runtime.CreateObject("Hit Counter").AddComponent<FightingSuccess>();
  // Uneven fractions on all three axes, so the exact comparison after the glide holds only if the
  // last step lands on the target itself and not merely near it.
  const Vector3 fightPosition(1.3f, 2.1f, 12.7f);
  run.player->CallToFight(&boss, fightPosition);
  EXPECT_FALSE(run.player->isToMoving);
  EXPECT_TRUE(run.player->isLockToMove);
  RigidBody& rigid = run.Get<RigidBody>("Player");
  // Kinematic and without gravity, the body is left to the glide; otherwise physics could pull the
  // runner off the position it must hold.
  EXPECT_TRUE(rigid.IsKinematic());
  EXPECT_FALSE(rigid.UseGravity());
  ASSERT_EQ(run.seams->fights.size(), 1u);
  EXPECT_EQ(run.seams->fights[0].holder, run.player->GetCharacterPlayerController());
  EXPECT_EQ(run.seams->fights[0].meter, &meter);
  EXPECT_EQ(run.seams->fights[0].counter, &counter);
  EXPECT_EQ(run.seams->fights[0].boss, &boss);
  EXPECT_EQ(run.seams->fights[0].bar, &run.Get<LvlProgressBar>("Level Progress"));
  EXPECT_EQ(run.seams->fights[0].body, run.body);

  Vector3 before = run.Position();
  while (run.player->IsGlidingToFight()) {
    run.Steps(1);
    // The glide covers at most 0.5 units per step, so there is no visible jump to the fight; the
    // small extra allows for float rounding.
    EXPECT_LE(glm::length(run.Position() - before), 0.5f + 1e-5f);
    before = run.Position();
  }
  EXPECT_EQ(run.Position(), fightPosition);
  run.Steps(30);
  EXPECT_EQ(run.Position(), fightPosition) << "nothing carries the runner off it afterwards";
  EXPECT_FALSE(run.a->currentAnimator->GetBool("IsWalk"));

  // The characters strike the boss from now on.
  run.player->GetCharacterPlayerController()->CallToHitTarget();
  EXPECT_EQ(boss.countOfHits, 2) << "one hit from each of the two looks";
}

TEST_F(PlayerControllerTest, TheProgressBarRisesWithTheRunnersShareOfTheTrack) {
  RunnerRun run;
  EXPECT_FLOAT_EQ(run.player->minProgressValue(), 2);
  EXPECT_FLOAT_EQ(run.player->maxProgressValue(), 82);
  run.player->CallToStart();
  run.player->SetMovingState(true);
  run.Steps(100);
  const float share = (run.Position().z - 2) / 80;
  // Makes sure the runner has gone more than 1.6 of the 80 units, so the comparison below cannot
  // pass with both sides near 0.
  ASSERT_GT(share, 0.02f);
  EXPECT_FLOAT_EQ(run.Get<LvlProgressBar>("Level Progress").targetBarState(), share);

  // Without markers there is no track length to divide by, so the runner must still run while the
  // bar stays at 0.
  RunnerRun alone(false);
  alone.player->SetMovingState(true);
  alone.Steps(100);
  EXPECT_GT(alone.Position().z, 3);
  EXPECT_EQ(alone.Get<LvlProgressBar>("Level Progress").targetBarState(), 0) << "no range, nothing to show";
}

TEST_F(PlayerControllerTest, UpgradesSwitchTheCharacterAndPlayTheirEffects) {
  RunnerRun run;
  run.player->CallToChangeCharacter(0);  // the runner's list starts with the hidden look
  EXPECT_TRUE(run.Find("Player/Characters/RunnerB")->ActiveSelf());
  EXPECT_FALSE(run.Find("Player/Characters/RunnerA")->ActiveSelf());
  EXPECT_TRUE(run.Get<ParticleSystem>("Player/Change Fx").IsPlaying());
  run.player->CallToShieldUp();
  EXPECT_TRUE(run.Get<ParticleSystem>("Player/Shield Fx").IsPlaying());
}

}  // namespace

namespace {

TEST(PlayerPrefabTest, EveryLevelOfTheBuildPlacesTheRunnerWithBothLooksAndAForwardSpeed) {
  runner_scene::RunnerScene scene;
  const ContentFolder folder(testing_support::ShippedContentDir());
  const auto files = ReadBuildList(folder);
  ASSERT_TRUE(files) << files.Error();
  // The loop below skips entry 0, so a list of one file would pass without checking a single
  // level.
  ASSERT_GT(files.Value().size(), 1u);
  scene.Load(R"({"objects": []})");  // registers the components
  for (size_t i = 1; i < files.Value().size(); ++i) {
    const std::string& file = files.Value()[i];
    SCOPED_TRACE(file);
    // Each level gets a scene of its own in the same runtime, and the earlier ones stay loaded.
    Scene& level = scene.runtime.Scenes().CreateScene("level " + std::to_string(i));
    const auto faults = LoadSceneFile(level, folder, file);
    ASSERT_TRUE(faults.empty()) << faults.front();
    int runners = 0;
    for (const auto& object : scene.runtime.Objects()) {
      // The runtime lists the objects of all scenes, so runners of levels loaded before must be
      // left out or the count would grow with each file.
      if (&object->GetScene() != &level) continue;
      const PlayerController* player = object->GetComponent<PlayerController>();
      if (!player) continue;
      ++runners;
      EXPECT_TRUE(object->CompareTag("PlayerControllerTag")) << "track objects know the runner by its tag";
      // Asserted rather than expected, because the next line follows the reference.
      ASSERT_TRUE(player->currentCharacterPlayer);
      EXPECT_EQ(player->currentCharacterPlayer->charactersList.size(), 2u);
      // -0.5 and 1.2 are the limits of the legs' target, so the curve is compared at the shortest
      // and longest legs that easing settles on.
      EXPECT_GT(player->speedSlowCurve.Evaluate(1.2f), player->speedSlowCurve.Evaluate(-0.5f))
          << "long legs run faster than short ones";
      EXPECT_GT(player->speedSlowCurve.Evaluate(-0.5f), 0) << "short legs still run";
    }
    EXPECT_EQ(runners, 1);
  }
}

}  // namespace
