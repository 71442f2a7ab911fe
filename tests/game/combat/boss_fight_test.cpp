// The boss fight on a small level: the runner's prefab, a boss with a one-body ragdoll, the fight's
// driver, tap meter, hit counter, push movers, cameras, slow motion and the run's win trigger. Taps
// are the primary pointer going down; every frame is one physics step of real time.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/animator_override_controller.h"
#include "engine/core/input.h"
#include "engine/core/time.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/vcam/virtual_camera.h"
#include "game/combat/boss_fight.h"
#include "game/combat/boss_main.h"
#include "game/combat/clicking_success_controller.h"
#include "game/combat/fight_handler.h"
#include "game/combat/fighting_success.h"
#include "game/combat/moving_push_object.h"
#include "game/core/game_manager.h"
#include "game/economy/coins_form.h"
#include "game/economy/upgrade_button_power_legs.h"
#include "game/feel/cameras_controller.h"
#include "game/feel/slow_mo_manager.h"
#include "game/player/moving_object.h"
#include "tests/game/game_fixture.h"
#include "tests/game/player/runner_scene.h"

using namespace engine;
using game_test::kStep;

namespace {

// Objects refer to one another by name or by path from a root, such as "Boss/Push Target", so
// renaming one means changing each field that names it and the tests' lookups too. The numbers are
// chosen for easy sums: the boss weighs 1, is punched with 10, and its push target lies 1 unit
// ahead on z, so a throw with coefficient 0.2 gives (0.2 + 0.2) × 10 = 4 units a second along +z.
constexpr const char* kLevel = R"({"objects": [
  {"name": "Level Progress", "components": {"LvlProgressBar": {"containerObjectToHide": "Level Progress/Bar"}},
   "children": [{"name": "Bar"}]},
  {"name": "Slow Mo", "components": {"SlowMoManager": {"isTurnOn": true}}},
  {"name": "Coins", "components": {"CoinsForm": {}}},
  {"name": "Win", "components": {"WinManager": {}}},
  {"name": "Follow Cam", "components": {"VirtualCamera": {}}},
  {"name": "Fight Cam", "components": {"VirtualCamera": {}}},
  {"name": "Win Cam", "components": {"VirtualCamera": {}}},
  {"name": "Cameras", "components": {"CamerasController": {"camerasList": ["Follow Cam", "Fight Cam", "Win Cam"],
     "followCamera": "Follow Cam", "bossfightCamera": "Fight Cam", "winCamera": "Win Cam"}}},
  {"prefab": "prefabs/player.json", "position": [0, 0, 2]},
  {"name": "Run Manager", "components": {"GameManager": {"currentPlayerController": "Player", "bonusObj": "Bonus"}}},
  {"name": "Bonus"},
  {"name": "Boss Trigger", "position": [0, 0, 10], "components": {
     "BoxCollider": {"size": [8, 4, 1], "isTrigger": true},
     "BossFight": {"currentBoss": "Boss", "pointOfFightPosition": "Fight Point"}}},
  {"name": "Fight Point", "position": [0, 1.5, 12]},
  {"name": "Boss", "position": [0, 0, 30], "components": {
     "Animator": {"controller": "Humanoid.Fighter"},
     "CustomOverrideAnimator": {"currentAnimator": "Boss", "animationNameToOverride": "Humanoid.TakeDamage",
                                "animationsClip": ["Humanoid.Hit1", "Humanoid.Hit2", "Humanoid.TakeDamage"]},
     "BoxCollider": {"size": [1, 2, 1]},
     "RigidBody": {"mass": 1, "useGravity": false},
     "CustomRagdoll": {"targetOfPush": "Boss/Push Target", "rigidBodiesComponents": ["Boss"], "forceToPunch": 10},
     "BossMain": {"currentCustomRagdoll": "Boss", "currentAnimator": "Boss", "currentAnimOverrider": "Boss"}},
   "children": [{"name": "Push Target", "position": [0, 0, 1]}]},
  {"name": "Fight", "components": {"FightHandler": {"movingObjects": ["Pushed A", "Pushed B"],
     "containerOfFightTapFast": "Tap Fast", "finishHimObject": "Finish Him"}}},
  {"name": "Tap Fast", "active": false},
  {"name": "Finish Him", "active": false},
  {"name": "Pushed A", "position": [0, 0, 40], "components": {"MovingPushObject": {"currentTransform": "Pushed A"}}},
  {"name": "Pushed B", "position": [3, 0, 50], "components": {"MovingPushObject": {"currentTransform": "Pushed B"}}},
  {"name": "Meter", "components": {
     "ClickingSuccess": {"ContainerClickingToHide": "Meter/Visuals"},
     "ClickingSuccessController": {"currentClicking": "Meter", "currentProgressBar": "Meter/Bar"}},
   "children": [{"name": "Visuals"},
                {"name": "Bar", "components": {"UiImage": {}, "CustomProgressBarUI": {"containerObjectToHide": "Meter/Bar/Fill"}},
                 "children": [{"name": "Fill"}]}]},
  {"name": "Counter", "components": {"Text": {}, "FightingSuccess": {"objectcontainer": "Counter/Visuals", "countHitsText": "Counter"}},
   "children": [{"name": "Visuals"}]}
]})";

class FightLevel : public runner_scene::RunnerScene {
 public:
  // Keeps plain pointers to the components the tests use most. The loaded level owns them, so they
  // hold only while their objects exist. One frame runs before the constructor returns, so a test
  // never acts on components that have not had their first frame.
  FightLevel() {
    Load(kLevel);
    player = &Get<PlayerController>("Player");
    fight = &Get<FightHandler>("Fight");
    boss = &Get<BossMain>("Boss");
    coins = &Get<CoinsForm>("Coins");
    counter = &Get<FightingSuccess>("Counter");
    meter = &Get<ClickingSuccessController>("Meter");
    manager = &Get<GameManager>("Run Manager");
    Steps(1);  // first frames
  }
  /// The runner's legs set at once, as a legs-power upgrade sets its starting value.
  void SetLegs(float coefficient) {
    // The coefficient is static and outlives this level, so it is set just for the calls below and
    // put back to 0 afterwards. A value left behind would leak into the next level, and the legs
    // test builds two in a row.
    UpgradeButtonPowerLegs::coeffPowerLegs = coefficient;
    // The runner has two looks, each with its own legs. Both are changed, so the result does not
    // depend on which one the controller reads.
    for (const char* look : {"Player/Characters/RunnerA", "Player/Characters/RunnerB"})
      Get<CharacterPlayer>(look).currentLegs->CallChangeDefaultValue(false);
    UpgradeButtonPowerLegs::coeffPowerLegs = 0;
    Steps(1);
  }
  /// The runner touches the boss trigger; the fight starts in this frame.
  void StartFight() {
    // The handler is called directly instead of letting the runner travel from z = 2 to the
    // trigger at z = 10. No frame passes between the call and reading the clock, so the times
    // measured from fightStart have no travel or collision delay in them.
    Get<BossFight>("Boss Trigger").ToCommunicate(Get<SphereCollider>("Player"));
    fightStart = Time::time;
  }
  /// A frame of one physics step (at normal speed) in which the primary pointer goes down and up.
  void TapFrame() {
    // Both events are queued before the step, so one frame sees the whole tap. The pointer is up
    // again by the next frame, which lets calls in a row each count as a new press.
    Input::Push({InputEvent::Type::PointerDown, 0, {10, 10}, Key::None});
    Input::Push({InputEvent::Type::PointerUp, 0, {10, 10}, Key::None});
    Steps(1);
  }
  /// Runs frames until game time is `seconds` after the fight's start.
  void RunToFightTime(float seconds) {
    while (Time::time - fightStart < seconds - 1e-4f) Steps(1);
  }
  /// Runs frames until `done` holds; fails the test after `limit` frames.
  template <class Done>
  int RunUntil(Done done, int limit = 3000) {
    // The condition is tested before the first step, so a condition that already holds returns 0
    // and runs no frame. It is then tested once after each frame, which is why times measured this
    // way are compared with a tolerance of about one step. With a limit of 3000, the 3001st round
    // adds a failure and returns; the test itself carries on, so checks after it may fail as a
    // consequence.
    int frames = 0;
    while (!done()) {
      if (++frames > limit) {
        ADD_FAILURE() << "never happened";
        return frames;
      }
      Steps(1);
    }
    return frames;
  }
  // Reads the object's own active flag, not that of its parents. The path must exist, since the
  // result of the search is used at once.
  bool Shown(const std::string& path) { return Find(path)->ActiveSelf(); }
  // Counts the records of one parameter over the animator's whole history, whatever their kind or
  // value. The count only grows while the history is not cleared, so waiting for it to become 1
  // means waiting for the first use.
  int Triggers(const Animator& animator, const std::string& name) const {
    int count = 0;
    for (const AnimatorRecord& record : animator.History()) count += record.parameter == name;
    return count;
  }
  /// Ends the tapping window with one pending tap and runs to the finish-him prompt.
  void RunToFinishHim() {
    // At 5.1 s the 5 s window is already closed, but the fight still waits for one tap before it
    // goes on to the ending. Without the tap below, the prompt would not appear and the wait would
    // run into its limit.
    RunToFightTime(5.1f);
    TapFrame();
    RunUntil([&] { return Shown("Finish Him"); });
  }
  /// The final tap and the pause after it, up to the throw.
  void FinalTapAndThrow() {
    // Call this only once the finish-him prompt is up; an earlier tap is no final blow. The boss
    // stops being alive at the throw, so the first frame in which it is dead marks the moment of
    // the throw.
    TapFrame();
    RunUntil([&] { return !boss->IsInAlive(); });
  }

  // These point into the loaded level and are not owned here.
  PlayerController* player = nullptr;
  FightHandler* fight = nullptr;
  BossMain* boss = nullptr;
  CoinsForm* coins = nullptr;
  FightingSuccess* counter = nullptr;
  ClickingSuccessController* meter = nullptr;
  GameManager* manager = nullptr;
  // Game time at which the trigger was touched, the zero point for RunToFightTime.
  float fightStart = 0;
};

// Adds nothing to its base. Each test makes its own FightLevel as a local, so no test sees
// another's objects.
class BossFightTest : public GameTest {};

// Walks through the opening in time order: the hand-over in the trigger's own frame, the prompt
// just before 1 s, the first hit, and the end of the window at 5 s.
TEST_F(BossFightTest, TheTriggerHandsTheRunnersPartsToTheDriverAndOpensTheFight) {
  FightLevel level;
  level.StartFight();
  EXPECT_TRUE(level.Get<BossFight>("Boss Trigger").IsUsed());
  EXPECT_EQ(level.Triggers(level.Get<Animator>("Boss"), "IsFightIdle"), 1);
  EXPECT_EQ(CamerasController::Instance()->currentCamera(), &level.Get<VirtualCamera>("Fight Cam"));
  EXPECT_EQ(level.fight->currentCharacterPlayer(), level.player->GetCharacterPlayerController());
  EXPECT_EQ(level.fight->currentClickingSuccess(), level.meter);
  EXPECT_EQ(level.fight->currentfighting(), level.counter);
  EXPECT_EQ(level.fight->currentBoss(), level.boss);
  EXPECT_EQ(level.fight->progressBarToHide(), &level.Get<LvlProgressBar>("Level Progress"));
  EXPECT_EQ(level.fight->movingObj(), &level.Get<MovingObject>("Player"));
  EXPECT_TRUE(level.fight->isFight());

  Animator& runner = *level.Get<CharacterPlayer>("Player/Characters/RunnerA").currentAnimator;
  EXPECT_EQ(level.Triggers(runner, "IsJumpTrigger"), 1);
  // This tap comes before the prompt and must be lost, not saved up. The count is still 0 at 0.9
  // s, and it is exactly 1 after the later tap, so the early one never turns into a hit.
  level.TapFrame();
  level.RunToFightTime(0.9f);
  EXPECT_FALSE(level.Shown("Tap Fast"));
  EXPECT_EQ(level.coins->CoinsCountInGame(), 0) << "no hit before the prompt";
  // Together with the check at 0.9 s this pins the prompt to the 0.06 s in between. The same
  // moment puts the runner into its fly idle and turns on the meter and the counter.
  level.RunToFightTime(0.96f);
  EXPECT_TRUE(level.Shown("Tap Fast"));
  EXPECT_TRUE(runner.GetBool(CharactersPlayerController::isFlyIdle));
  EXPECT_TRUE(level.meter->isTurningOn);
  EXPECT_TRUE(level.Shown("Counter/Visuals"));
  level.TapFrame();
  EXPECT_FALSE(level.Shown("Tap Fast")) << "the first hit hides the prompt for good";
  EXPECT_EQ(level.coins->CoinsCountInGame(), 1);
  // The two checks sit one step either side of 5 s, so a window that is off by more than about a
  // frame fails.
  level.RunToFightTime(5 - kStep);
  EXPECT_TRUE(level.fight->isFight());
  level.RunToFightTime(5 + kStep);
  EXPECT_FALSE(level.fight->isFight()) << "the window closes 5 s after the start";
}

// Taps on every frame for two seconds and takes the hits from the coin count, then checks that
// coins, counter, boss and pushed objects agree on that number.
TEST_F(BossFightTest, TapsFasterThanThePauseAreNotAllHitsAndEachHitCountsOnce) {
  FightLevel level;
  // Read before the fight starts, because every hit moves these objects on.
  const Vector3 startA = level.Find("Pushed A")->GetTransform().Position();
  const Vector3 startB = level.Find("Pushed B")->GetTransform().Position();
  level.StartFight();
  // The prompt is up by 0.96 s, so from 1 s on the taps can be hits.
  level.RunToFightTime(1);
  std::vector<float> hitTimes;
  int taps = 0;
  while (Time::time - level.fightStart < 3) {
    // A hit pays its coin in the frame of its tap, so a change across this one frame gives the
    // time of the hit.
    const int before = level.coins->CoinsCountInGame();
    level.TapFrame();
    ++taps;
    if (level.coins->CoinsCountInGame() != before) hitTimes.push_back(Time::time);
  }
  const int hits = static_cast<int>(hitTimes.size());
  EXPECT_LT(hits, taps / 5) << "a tap every frame, a hit at most every 0.2 s";
  // Two seconds with a pause of 0.2 s leave room for about ten hits. The lower bound of 8 allows
  // for pauses that stretch to whole frames.
  EXPECT_GE(hits, 8);
  for (size_t i = 1; i < hitTimes.size(); ++i) EXPECT_GE(hitTimes[i] - hitTimes[i - 1], 0.2f - 1e-4f) << "hit " << i;
  EXPECT_EQ(level.coins->CoinsCountInGame(), hits) << "one coin per hit";
  EXPECT_EQ(level.counter->countOfHits(), hits) << "one counter step per hit";
  EXPECT_EQ(level.Get<Text>("Counter").text, "x" + std::to_string(hits));
  EXPECT_EQ(level.boss->countOfHits, 2 * hits) << "each of the runner's two looks strikes once per hit";
  EXPECT_GT(level.Get<ClickingSuccess>("Meter").ValueSuccessClicking, 0.5f) << "the same taps fill the meter";

  // Gives the movers time to finish the push of the last hit before their positions are read.
  level.Steps(12);
  // Each hit adds 1.2 units along z. With 9 hits, for example, the push is 10.8, which takes
  // Pushed A from 40 to 50.8 and Pushed B from 50 to 60.8.
  const Vector3 push(0, 0, 1.2f * static_cast<float>(hits));
  EXPECT_NEAR(level.Find("Pushed A")->GetTransform().Position().z, (startA + push).z, 1e-3f);
  EXPECT_NEAR(level.Find("Pushed B")->GetTransform().Position().z, (startB + push).z, 1e-3f);
  EXPECT_EQ(level.Find("Pushed B")->GetTransform().Position().x, 3);
}

// Follows the chain that the late tap sets off: the stun 0.2 s after the hit, the kick 0.6 s
// later, and the slowing of time 0.2 s after that, so about 1 s in all.
TEST_F(BossFightTest, ThePendingTapAfterTheWindowIsOneMoreHitAndTheEndingFollows) {
  FightLevel level;
  level.StartFight();
  level.RunToFightTime(1.5f);
  level.TapFrame();
  // Two seconds past the end of the window, so the missing stun shows a real wait and not just a
  // short delay.
  level.RunToFightTime(7);
  Animator& bossAnimator = level.Get<Animator>("Boss");
  Animator& runner = *level.Get<CharacterPlayer>("Player/Characters/RunnerA").currentAnimator;
  EXPECT_EQ(level.coins->CoinsCountInGame(), 1);
  EXPECT_EQ(level.Triggers(bossAnimator, "IsStun"), 0) << "the fight waits on its pending tap";
  EXPECT_FALSE(level.Shown("Bonus"));

  level.TapFrame();
  const float lastHit = Time::time;
  EXPECT_EQ(level.coins->CoinsCountInGame(), 2) << "the late tap is a hit like the others";
  EXPECT_EQ(level.counter->countOfHits(), 2);
  level.RunUntil([&] { return level.Triggers(bossAnimator, "IsStun") == 1; });
  EXPECT_NEAR(Time::time - lastHit, 0.2f, kStep + 1e-4f);
  EXPECT_TRUE(level.Shown("Bonus"));
  EXPECT_FALSE(level.Shown("Level Progress/Bar"));
  const float stun = Time::time;

  level.RunUntil([&] { return level.Triggers(runner, "IsFatalityKick") == 1; });
  EXPECT_NEAR(Time::time - stun, 0.6f, kStep + 1e-4f);
  const float kick = Time::time;
  EXPECT_EQ(Time::timeScale, 1.0f);
  level.RunUntil([] { return Time::timeScale < 1; });
  // The ramp's first frame sets 1 itself; the fall shows from the frame after.
  EXPECT_NEAR(Time::time - kick, 0.2f + kStep, kStep + 1e-4f) << "the freeze starts after the kick's pause";

  // Taps before the prompt are no final blow.
  level.TapFrame();
  // The early tap above must leave no trace: when the prompt appears, the boss is still alive and
  // the coins still stand at 2.
  level.RunUntil([&] { return level.Shown("Finish Him"); });
  EXPECT_TRUE(level.boss->IsInAlive());
  EXPECT_EQ(level.coins->CoinsCountInGame(), 2) << "no more hits after the window";
}

TEST_F(BossFightTest, TheTimeScaleEasesToItsFloorOnRealTimeUntilTheFinalTapRestoresIt) {
  FightLevel level;
  level.StartFight();
  level.RunToFinishHim();
  float previous = Time::timeScale;
  // The slowing has begun before the prompt shows, so the loop below starts part of the way down
  // the ramp.
  ASSERT_LT(previous, 1);
  const float realBefore = Time::realtimeSinceStartup;
  // The condition also does the checking: on every frame it compares the scale with the last one,
  // so a rise anywhere on the way down fails, not only a wrong end value.
  const int frames = level.RunUntil([&] {
    EXPECT_LE(Time::timeScale, previous);
    previous = Time::timeScale;
    return Time::timeScale <= SlowMoManager::minFreezeTimeLimit;
  });
  EXPECT_GT(frames, 0);
  // On game time the ramp would slow itself down: at a scale of 0.03, 0.8 s of game time lasts
  // about 27 s of real time.
  EXPECT_LT(Time::realtimeSinceStartup - realBefore, 0.8f) << "the ramp runs on real time, not the slowed game time";
  EXPECT_EQ(Time::timeScale, 0.03f);
  level.Steps(100);
  EXPECT_EQ(Time::timeScale, 0.03f) << "frozen while the fight waits for its final tap";
  EXPECT_TRUE(level.boss->IsInAlive());

  // All the checks up to the hovering body follow this single frame, so the restored time, the
  // hidden screens and the win camera must come together with the tap.
  level.TapFrame();
  EXPECT_EQ(Time::timeScale, 1.0f) << "the final tap restores normal time at once";
  EXPECT_FALSE(level.Shown("Finish Him"));
  EXPECT_FALSE(level.Shown("Counter/Visuals"));
  EXPECT_FALSE(level.meter->isTurningOn);
  EXPECT_FALSE(level.Shown("Meter/Visuals"));
  EXPECT_EQ(CamerasController::Instance()->currentCamera(), &level.Get<VirtualCamera>("Win Cam"));
  RigidBody& runnerBody = level.Get<RigidBody>("Player");
  EXPECT_FALSE(runnerBody.UseGravity()) << "the runner hovers until the throw";
  // Time runs at normal speed again from here, so the 0.3 s pause before the throw is not
  // stretched.
  const float finalTap = Time::time;
  level.RunUntil([&] { return !level.boss->IsInAlive(); });
  EXPECT_NEAR(Time::time - finalTap, 0.3f, kStep + 1e-4f);
  EXPECT_TRUE(runnerBody.UseGravity());
  EXPECT_EQ(Time::timeScale, 1.0f);
}

TEST_F(BossFightTest, AFightLeftBeforeItsFinalTapTakesDownItsScreensAndSlowedTime) {
  // The desktop win key ends a level mid-fight: the main scene's prompt, counter and meter must not
  // stay up into the next level, nor time stay slowed.
  FightLevel level;
  level.StartFight();
  level.RunToFinishHim();
  // Waits for the strongest slowing, and the two checks below make sure the counter and meter are
  // really up. Otherwise the checks after the fight is gone could pass without anything having
  // been taken down.
  level.RunUntil([&] { return Time::timeScale <= SlowMoManager::minFreezeTimeLimit; });
  ASSERT_TRUE(level.Shown("Counter/Visuals"));
  ASSERT_TRUE(level.meter->isTurningOn);

  // Only the driver's object goes; the screens and the meter belong to other objects that stay in
  // the level. The level's fight pointer must not be used after this.
  level.runtime.Destroy(*level.Find("Fight"));
  level.Steps(1);
  EXPECT_FALSE(level.Shown("Finish Him"));
  EXPECT_FALSE(level.Shown("Counter/Visuals"));
  EXPECT_FALSE(level.meter->isTurningOn);
  EXPECT_EQ(Time::timeScale, 1.0f);
}

TEST_F(BossFightTest, TheLegsSetTheThrowWithinItsClampAndTheFlightBeforeTheWin) {
  struct Case {
    float legs;
    float coefficient;
    float flight;
  };
  // Legs of 0.05 still throw with the lowest coefficient, 0.2, giving (0.2 + 0.2) × 10 = 4 units a
  // second; legs of 1 throw with 2, giving 22. The flight is the time in seconds from the throw to
  // the win.
  const Case cases[] = {{0.05f, 0.2f, 3.35f}, {1, 2, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE("legs " + std::to_string(c.legs));
    FightLevel level;
    level.SetLegs(c.legs);
    // A precondition: if the legs did not take their value, the speeds and times below would say
    // nothing.
    ASSERT_FLOAT_EQ(level.player->GetValueOfLegs(), c.legs);
    level.StartFight();
    level.RunToFinishHim();
    level.FinalTapAndThrow();
    const float thrown = Time::time;
    // (coefficient + 0.2) × forceToPunch along the ragdoll's push direction, on a body of mass 1.
    EXPECT_NEAR(level.Get<RigidBody>("Boss").Velocity().z, (c.coefficient + 0.2f) * 10, 1e-3f);
    // The win must not come with the throw itself, only after the flight.
    EXPECT_FALSE(level.manager->isEndGame());
    level.RunUntil([&] { return level.manager->isEndGame(); });
    EXPECT_NEAR(Time::time - thrown, c.flight, kStep + 1e-3f);
  }
}

TEST_F(BossFightTest, TheBossCountsItsHitsWithoutLosingHitPointsAndGoesRoundItsHitClips) {
  FightLevel level;
  Animator& animator = level.Get<Animator>("Boss");
  std::vector<std::string> clips;
  for (int hit = 0; hit < 4; ++hit) {
    // Four hits of 0.5 add up to 2, twice the boss's hit points of 1, so a boss that lost any
    // would be dead by the end.
    level.boss->TakeDamage(0.5f, {0, 0, 0});
    auto controller = std::dynamic_pointer_cast<AnimatorOverrideController>(animator.GetRuntimeAnimatorController());
    ASSERT_NE(controller, nullptr);
    // Reads the clip now standing in for the damage animation, after the hit. The first hit
    // already plays the first clip, so the index moves on only after its clip is chosen.
    clips.push_back(controller->GetClip("Humanoid.TakeDamage")->Name());
  }
  EXPECT_EQ(clips,
            (std::vector<std::string>{"Humanoid.Hit1", "Humanoid.Hit2", "Humanoid.TakeDamage", "Humanoid.Hit1"}));
  // Three clips and four hits: the index goes 1, 2, back to 0, then 1.
  EXPECT_EQ(level.boss->indexOfHitAnimation, 1);
  EXPECT_EQ(level.Triggers(animator, "IsTakeDamage"), 4);
  EXPECT_EQ(level.boss->countOfHits, 4);
  EXPECT_FLOAT_EQ(level.boss->countOfDamage, 2);
  EXPECT_TRUE(level.boss->IsInAlive()) << "hits never kill the boss";
  EXPECT_FLOAT_EQ(level.boss->hpValue, 1);
}

}  // namespace
