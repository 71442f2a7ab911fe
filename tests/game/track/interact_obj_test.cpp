// The interaction base: only the runner's tag with a runner counts, the first accepted contact uses
// the object up, and the delayed step follows on a later frame after timeDelay scaled seconds.
#include "game/track/interact_obj.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/render/particle_system.h"
#include "tests/game/game_fixture.h"
#include "tests/game/physics_scene.h"

using namespace engine;
using game_test::kStep;

namespace {

// Records the order of its steps and whether the delayed one ran inside a physics step.
class ProbeObj : public InteractObj {
 public:
  // The base step runs first, so the entry shows isUsed as it stands once that step is done, and
  // the log alone then carries the result the tests compare.
  void CommunicateFunc() override {
    InteractObj::CommunicateFunc();
    log.push_back(isUsed ? "func after used" : "func before used");
    // The runner is copied at this moment, since a later contact could change the buffer before
    // the test reads it.
    runnerAtFunc = bufferPlayerControllerTriggered.Get();
  }
  void CommunicateAfterDelay() override {
    InteractObj::CommunicateAfterDelay();
    // The place of the call becomes part of the text, so a delayed step that ran inside a physics
    // step fails a test that expects plain "after delay".
    log.push_back(Time::inFixedTimeStep ? "after delay in step" : "after delay");
    afterDelayRan = true;
  }
  // Counts whole-string matches: asking for "after delay" skips "after delay in step", so a count
  // of 1 also shows that the step ran outside physics.
  int Count(const std::string& entry) const {
    int n = 0;
    for (const std::string& e : log) n += e == entry;
    return n;
  }

  std::vector<std::string> log;
  PlayerController* runnerAtFunc = nullptr;
  bool afterDelayRan = false;
};

// FreshGameState is a base, so it is built before the scene member and the scene starts on fresh
// state.
class InteractObjTest : public ::testing::Test, FreshGameState {
 protected:
  InteractObjTest() {
    SceneObject& object = scene.Box("Decor", {0, 0, 0}, {1, 1, 1}, true);
    fxNow = &scene.Object("Fx Now", {0, 0, 0}).AddComponent<ParticleSystem>();
    fxLater = &scene.Object("Fx Later", {0, 0, 0}).AddComponent<ParticleSystem>();
    probe = &object.AddComponent<ProbeObj>();
    probe->fxOfInteraction = Ref<ParticleSystem>(fxNow);
    probe->fxAfterDelay = Ref<ParticleSystem>(fxLater);
    scene.Steps(1);
  }

  /// A body far from the object, tagged and with a runner as asked.
  SceneObject& Toucher(const std::string& name, const std::string& tag, bool withRunner) {
    RigidBody& body = scene.Ball(name, {0, 0, -10}, 1, false, 0.2f);
    // A kinematic body is not moved by gravity or collisions, so a toucher stays exactly where
    // MoveInto and MoveOut put it.
    body.SetIsKinematic(true);
    body.Owner().SetTag(tag);
    // The runner's driver is only looked up here; switched off, it stays out of the way.
    if (withRunner) body.Owner().AddComponent<PlayerController>().SetEnabled(false);
    return body.Owner();
  }
  // Only the position changes here; the contact is noticed during a following step, so each move
  // needs a scene.Steps call before its effect is checked.
  void MoveInto(SceneObject& toucher) { toucher.GetTransform().SetPosition({0, 0, 0}); }
  void MoveOut(SceneObject& toucher) { toucher.GetTransform().SetPosition({0, 0, -10}); }

  game_test::PhysicsScene scene;
  ParticleSystem* fxNow = nullptr;
  ParticleSystem* fxLater = nullptr;
  ProbeObj* probe = nullptr;
};

TEST_F(InteractObjTest, TheRunnersContactUsesTheObjectBeforeTheImmediateStepAndPlaysBothEffects) {
  SceneObject& runner = Toucher("Runner", TagManager::PlayerControllerTag, true);
  scene.Steps(1);
  MoveInto(runner);
  scene.Steps(1);
  EXPECT_TRUE(probe->IsUsed());
  // A single step is 0.02 s, well short of the 0.2 s delay, so the log must hold the immediate
  // entry alone.
  EXPECT_EQ(probe->log, std::vector<std::string>{"func after used"});
  EXPECT_EQ(probe->runnerAtFunc, runner.GetComponent<PlayerController>());
  EXPECT_TRUE(fxNow->IsPlaying());
  EXPECT_FALSE(fxLater->IsPlaying());
  scene.Steps(12);  // 0.24 s > timeDelay 0.2
  EXPECT_EQ(probe->log, (std::vector<std::string>{"func after used", "after delay"}));
  EXPECT_TRUE(fxLater->IsPlaying());
}

TEST_F(InteractObjTest, AUsedObjectIgnoresTheRunnerComingBackEvenForItsEffects) {
  SceneObject& runner = Toucher("Runner", TagManager::PlayerControllerTag, true);
  scene.Steps(1);
  MoveInto(runner);
  // 15 steps are 0.3 s, past the 0.2 s delay, so both steps of the first interaction are over
  // before the effects are stopped.
  scene.Steps(15);
  // Both effects are stopped by hand so that a second interaction would show up as an effect
  // playing again.
  fxNow->Stop(true);
  fxLater->Stop(true);
  MoveOut(runner);
  // The runner spends two steps outside, which ends the first contact and makes the return a new
  // one.
  scene.Steps(2);
  MoveInto(runner);
  scene.Steps(15);
  EXPECT_EQ(probe->Count("func after used"), 1);
  EXPECT_EQ(probe->Count("after delay"), 1);
  EXPECT_FALSE(fxNow->IsPlaying());
  EXPECT_FALSE(fxLater->IsPlaying());
}

TEST_F(InteractObjTest, TwoRunnersInOneStepMakeOneInteraction) {
  SceneObject& first = Toucher("First", TagManager::PlayerControllerTag, true);
  SceneObject& second = Toucher("Second", TagManager::PlayerControllerTag, true);
  scene.Steps(1);
  MoveInto(first);
  // Both runners move before the same step, so their contacts arrive together and the first must
  // already block the second.
  MoveInto(second);
  scene.Steps(15);
  EXPECT_EQ(probe->Count("func after used"), 1);
  EXPECT_EQ(probe->Count("after delay"), 1);
  EXPECT_EQ(probe->runnerAtFunc, first.GetComponent<PlayerController>()) << "the earlier collider reports first";
}

TEST_F(InteractObjTest, OnlyTheExactTagWithARunnerEverCounts) {
  struct Case {
    const char* tag;
    bool withRunner;
  };
  // The first three cases have a runner but a wrong tag: none set, different case, a trailing
  // space. The last has neither the tag nor a runner.
  const Case ignored[] = {
      {"Untagged", true}, {"playercontrollertag", true}, {"PlayerControllerTag ", true}, {"", false}};
  for (const Case& c : ignored) {
    SceneObject& toucher = Toucher(std::string("Toucher ") + c.tag, c.tag, c.withRunner);
    scene.Steps(1);
    MoveInto(toucher);
    // The wait covers the delay as well, so a wrongly started delayed step would also appear in
    // the log.
    scene.Steps(15);
    // The toucher leaves again so that the next case meets the object alone.
    MoveOut(toucher);
    scene.Steps(1);
    SCOPED_TRACE(c.tag);
    EXPECT_FALSE(probe->IsUsed());
    EXPECT_TRUE(probe->log.empty());
    EXPECT_EQ(probe->BufferPlayerControllerTriggered(), nullptr);
    EXPECT_FALSE(fxNow->IsPlaying());
  }
}

TEST_F(InteractObjTest, ATaggedObjectWithoutRunnerLeavesTheObjectReadyForTheRunner) {
  SceneObject& prop = Toucher("Tagged Prop", TagManager::PlayerControllerTag, false);
  SceneObject& runner = Toucher("Runner", TagManager::PlayerControllerTag, true);
  scene.Steps(1);
  MoveInto(prop);
  scene.Steps(15);
  EXPECT_FALSE(probe->IsUsed());
  EXPECT_TRUE(probe->log.empty());
  EXPECT_FALSE(fxNow->IsPlaying());

  // The prop is still inside when the runner enters, so its lasting contact must not block the
  // runner's.
  MoveInto(runner);
  scene.Steps(15);
  EXPECT_TRUE(probe->IsUsed());
  EXPECT_EQ(probe->log, (std::vector<std::string>{"func after used", "after delay"}));
  EXPECT_EQ(probe->BufferPlayerControllerTriggered(), runner.GetComponent<PlayerController>());
}

TEST_F(InteractObjTest, ATaggedObjectWithoutRunnerKeepsTheRunnerSeenBefore) {
  // A tagged prop after the runner must not wipe the runner the subclasses act on in later steps.
  SceneObject& runner = Toucher("Runner", TagManager::PlayerControllerTag, true);
  SceneObject& prop = Toucher("Tagged Prop", TagManager::PlayerControllerTag, false);
  scene.Steps(1);
  MoveInto(runner);
  scene.Steps(1);
  MoveInto(prop);
  scene.Steps(1);
  EXPECT_EQ(probe->BufferPlayerControllerTriggered(), runner.GetComponent<PlayerController>());
}

TEST_F(InteractObjTest, WithNoDelayTheDelayedStepStillWaitsForALaterFrame) {
  // Set before the contact, so the interaction starts with a delay of zero.
  probe->timeDelay = 0;
  SceneObject& runner = Toucher("Runner", TagManager::PlayerControllerTag, true);
  scene.Steps(1);
  MoveInto(runner);
  scene.Steps(1);
  EXPECT_EQ(probe->log, std::vector<std::string>{"func after used"});
  // One more frame is enough: the delayed step is due at once but may not share the frame of the
  // contact.
  scene.Steps(1);
  EXPECT_EQ(probe->log, (std::vector<std::string>{"func after used", "after delay"}));
}

TEST_F(InteractObjTest, TheDelayCountsScaledSeconds) {
  struct Case {
    float timeScale;
    float timeDelay;
  };
  // Expected real waits are delay divided by scale: 0.2 / 1 = 0.2 s, 0.2 / 0.5 = 0.4 s and 0.1 /
  // 0.25 = 0.4 s.
  const Case cases[] = {{1, 0.2f}, {0.5f, 0.2f}, {0.25f, 0.1f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.timeScale);
    // Placed 20 away from the fixture's own object at the origin, so this runner does not touch
    // that one.
    SceneObject& object = scene.Box("Decor", {0, 0, 20}, {1, 1, 1}, true);
    ProbeObj& slow = object.AddComponent<ProbeObj>();
    slow.timeDelay = c.timeDelay;
    RigidBody& body = scene.Ball("Runner", {0, 0, 10}, 1, false, 0.2f);
    body.SetIsKinematic(true);
    body.Owner().SetTag(TagManager::PlayerControllerTag);
    body.Owner().AddComponent<PlayerController>().SetEnabled(false);
    scene.Steps(1);
    Time::timeScale = c.timeScale;
    body.GetTransform().SetPosition({0, 0, 20});
    // Real frames of a physics step each until the contact, then count real time to the delayed step.
    int frames = 0;
    // The limit of 100 frames ends the loop if the contact never comes; the assertion after it
    // then reports the empty log.
    while (slow.log.empty() && frames < 100) {
      scene.runtime.Frame(kStep);
      ++frames;
    }
    ASSERT_EQ(slow.log, std::vector<std::string>{"func after used"});
    float real = 0;
    while (!slow.afterDelayRan && real < 5) {
      scene.runtime.Frame(kStep);
      real += kStep;
    }
    EXPECT_EQ(slow.Count("after delay"), 1);
    const float expectedReal = c.timeDelay / c.timeScale;
    // The small allowance covers rounding in the summed frame times. The upper bound grants two
    // frames of lateness, so a wait of 0.4 s may end by 0.44 s.
    EXPECT_GE(real, expectedReal - 1e-4f);
    EXPECT_LE(real, expectedReal + 2 * kStep);
    Time::timeScale = 1;
    // The next case builds its box and runner in the same places, so leftovers from this one would
    // touch them.
    Destroy(object);
    Destroy(body.Owner());
    scene.Steps(1);
  }
}

}  // namespace
