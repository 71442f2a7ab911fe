// Animator parameters, their record, when triggers are consumed (frame step 7), the controller hook,
// and the animation system's list as animators come and go.
#include "engine/anim/animator.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/animation_system.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "tests/support/test_runtime.h"

using namespace engine;
using testing_support::kFrame;

namespace {

using Kind = AnimatorParameterKind;

// Runs a callback in its frame hook or its late-frame hook: code that sets parameters before and
// after the animators evaluate.
class Hooks : public Component {
 public:
  // Tests swap these between frames, or set them to nullptr to switch a hook off. The lambdas
  // capture test locals by reference, so no frame may run after those locals are gone.
  std::function<void()> onFrame;
  std::function<void()> onLateFrame;

 protected:
  void OnFrame() override {
    // Calling an empty std::function throws, so a hook that was left unset has to be skipped.
    if (onFrame) onFrame();
  }
  void OnLateFrame() override {
    if (onLateFrame) onLateFrame();
  }
};

// Takes only the triggers named in `takes`, and remembers the time it was given.
class TakingController : public AnimatorController {
 public:
  explicit TakingController(std::vector<std::string> takes, std::vector<float>* deltas)
      : takes_(std::move(takes)), deltas_(deltas) {}
  // Adds one entry per call, so the length of the list also tells how often the animator was
  // evaluated. The answer of ConsumeTrigger is ignored because a name that is not pending just
  // gives false.
  void Evaluate(Animator& animator, float deltaSeconds) override {
    deltas_->push_back(deltaSeconds);
    for (const std::string& name : takes_) animator.ConsumeTrigger(name);
  }

 private:
  std::vector<std::string> takes_;
  // Borrowed from the test, which must keep the vector alive for as long as the controller may be
  // evaluated.
  std::vector<float>* deltas_;
};

TEST(AnimatorTest, BoolsAndTriggersByName) {
  Runtime runtime;
  Animator& animator = runtime.CreateObject("Model").AddComponent<Animator>();
  EXPECT_FALSE(animator.GetBool("IsWalk"));
  EXPECT_FALSE(animator.IsTriggerPending("IsAttack"));

  animator.SetBool("IsWalk", true);
  animator.SetTrigger("IsAttack");
  EXPECT_TRUE(animator.GetBool("IsWalk"));
  EXPECT_TRUE(animator.IsTriggerPending("IsAttack"));
  EXPECT_FALSE(animator.GetBool("IsAttack")) << "a trigger is not a bool";
  EXPECT_FALSE(animator.IsTriggerPending("IsWalk")) << "a bool is not a trigger";

  animator.ResetTrigger("IsAttack");
  animator.SetBool("IsWalk", false);
  EXPECT_FALSE(animator.IsTriggerPending("IsAttack"));
  EXPECT_FALSE(animator.GetBool("IsWalk"));
  // Parameters are listed in the order of their first use, and clearing one does not remove it:
  // both are still here after the reset and the set to false.
  ASSERT_EQ(animator.Parameters().size(), 2u);
  EXPECT_EQ(animator.Parameters()[0].name, "IsWalk");
  EXPECT_EQ(animator.Parameters()[1].kind, Kind::Trigger);
}

// The first call that sets a name decides whether it is a bool or a trigger. A later call of the
// other kind changes nothing and logs a warning under the name of the owning object.
TEST(AnimatorTest, ANameKeepsTheKindOfItsFirstUse) {
  Runtime runtime;
  Animator& animator = runtime.CreateObject("Model").AddComponent<Animator>();
  animator.SetBool("IsWalk", true);
  animator.SetTrigger("IsAttack");
  // Capture starts after the two valid calls, so the three entries counted below belong to the
  // three mismatched calls.
  LogCapture log;
  animator.SetTrigger("IsWalk");
  animator.ResetTrigger("IsWalk");
  // Passing false makes a leak visible: if this call got through to the trigger, the pending check
  // below would fail.
  animator.SetBool("IsAttack", false);
  EXPECT_TRUE(animator.GetBool("IsWalk"));
  EXPECT_TRUE(animator.IsTriggerPending("IsAttack"));
  EXPECT_EQ(animator.History().size(), 2u) << "ignored calls are not recorded";
  ASSERT_EQ(log.Entries().size(), 3u);
  EXPECT_EQ(log.Entries()[0].level, LogLevel::Warning);
  EXPECT_EQ(log.Entries()[0].context, "Model");
  EXPECT_TRUE(log.Contains("Animator::SetBool(): parameter \"IsAttack\" is a trigger, not a bool"));
}

TEST(AnimatorTest, RecordsEveryChangeWithItsFrameAndKeepsTheLatestOnes) {
  Runtime runtime;
  Animator& animator = runtime.CreateObject("Model").AddComponent<Animator>();
  animator.SetBool("IsWalk", true);
  runtime.Frame(kFrame);
  runtime.Frame(kFrame);
  animator.SetTrigger("IsStun");
  animator.SetBool("IsWalk", true);  // the same value again is still a change made
  animator.ResetTrigger("IsStun");
  // Each entry holds the frame number at the time of the call: 0 before the first frame, 2 after
  // two frames. For a trigger the last value is true when it was set and false when it was reset.
  const std::vector<AnimatorRecord> expected = {
      {0, "IsWalk", Kind::Bool, true},
      {2, "IsStun", Kind::Trigger, true},
      {2, "IsWalk", Kind::Bool, true},
      {2, "IsStun", Kind::Trigger, false},
  };
  EXPECT_EQ(std::vector<AnimatorRecord>(animator.History().begin(), animator.History().end()), expected);

  // Overflows the history on purpose. Four entries exist already and kHistoryLimit + 10 are added,
  // so the 14 oldest go: the four above and i = 0 to 9. The front is then i = 10, which is even
  // and so "B"; the back is i = kHistoryLimit + 9, which is "A" as long as the limit is even.
  for (size_t i = 0; i < Animator::kHistoryLimit + 10; ++i) animator.SetBool(i % 2 ? "A" : "B", true);
  ASSERT_EQ(animator.History().size(), Animator::kHistoryLimit);
  EXPECT_EQ(animator.History().back().parameter, "A");
  EXPECT_EQ(animator.History().front().parameter, "B") << "the oldest changes were dropped";
}

TEST(AnimatorTest, TriggersAreConsumedAtFrameStepSevenBeforeTheLateFrameHooks) {
  Runtime runtime;
  SceneObject& model = runtime.CreateObject("Model");
  Animator& animator = model.AddComponent<Animator>();
  Hooks& hooks = model.AddComponent<Hooks>();
  std::vector<bool> pendingAtLateFrame;
  // Samples the trigger once per frame, after the animators have been evaluated, so the vector
  // grows by one entry for each frame run.
  hooks.onLateFrame = [&] { pendingAtLateFrame.push_back(animator.IsTriggerPending("IsAttack")); };

  hooks.onFrame = [&] { animator.SetTrigger("IsAttack"); };
  runtime.Frame(kFrame);
  // Switched off so that the later frames do not set the trigger again from the frame hook.
  hooks.onFrame = nullptr;
  EXPECT_EQ(pendingAtLateFrame, std::vector<bool>{false}) << "set in the frame hook, taken the same frame";

  hooks.onLateFrame = [&] {
    pendingAtLateFrame.push_back(animator.IsTriggerPending("IsAttack"));
    // The first frame left one sample, so the size is 2 just once, in the next frame. The trigger
    // is therefore set a single time, and the frame after that can show it being taken.
    if (pendingAtLateFrame.size() == 2) animator.SetTrigger("IsAttack");
  };
  runtime.Frame(kFrame);
  EXPECT_TRUE(animator.IsTriggerPending("IsAttack")) << "set after step 7: pending until the next frame's";
  runtime.Frame(kFrame);
  EXPECT_FALSE(animator.IsTriggerPending("IsAttack"));
}

// Evaluation is what takes triggers, and a disabled animator is not evaluated. Its trigger
// outlives three frames and goes in the first frame after it is enabled.
TEST(AnimatorTest, ADisabledAnimatorKeepsItsTriggersUntilEnabledAgain) {
  Runtime runtime;
  Animator& animator = runtime.CreateObject("Model").AddComponent<Animator>();
  animator.SetEnabled(false);
  animator.SetTrigger("IsStun");
  animator.SetBool("IsWalk", true);
  testing_support::RunFrames(runtime, 3);
  EXPECT_TRUE(animator.IsTriggerPending("IsStun"));
  EXPECT_TRUE(animator.GetBool("IsWalk")) << "parameters are set while disabled";
  // One entry for each of the two calls: frames that pass while disabled add nothing to the
  // record.
  EXPECT_EQ(animator.History().size(), 2u);

  animator.SetEnabled(true);
  runtime.Frame(kFrame);
  EXPECT_FALSE(animator.IsTriggerPending("IsStun"));
  EXPECT_TRUE(animator.GetBool("IsWalk")) << "evaluation leaves bools alone";
}

TEST(AnimatorTest, AControllerGetsScaledTimeTimesSpeedAndTakesOnlyItsTriggers) {
  Runtime runtime;
  Animator& animator = runtime.CreateObject("Model").AddComponent<Animator>();
  std::vector<float> deltas;
  // Without a controller, evaluation clears the pending triggers by itself. With one, the
  // controller decides, which is why IsHit2 can stay pending below.
  animator.SetController(std::make_unique<TakingController>(std::vector<std::string>{"IsHit1"}, &deltas));
  animator.speed = 0.5f;
  // The time scale is static and shared by all tests in the process. It is set back to 1 right
  // after the frame, before the ASSERT that could leave the test early.
  Time::timeScale = 0.6f;
  animator.SetTrigger("IsHit1");
  animator.SetTrigger("IsHit2");
  runtime.Frame(kFrame);
  Time::timeScale = 1;
  ASSERT_EQ(deltas.size(), 1u);
  // The two factors multiply: 0.6 times 0.5 leaves three tenths of the frame time.
  EXPECT_FLOAT_EQ(deltas[0], kFrame * 0.6f * 0.5f);
  EXPECT_FALSE(animator.IsTriggerPending("IsHit1"));
  EXPECT_TRUE(animator.IsTriggerPending("IsHit2")) << "no transition of this controller uses it";
  // ConsumeTrigger clears a pending trigger and tells whether there was one, so a second take of
  // the same trigger gives false.
  EXPECT_FALSE(animator.ConsumeTrigger("IsHit1")) << "nothing left to take";
  EXPECT_TRUE(animator.ConsumeTrigger("IsHit2"));
}

// Disables another animator from inside the evaluation pass.
class DisablingController : public AnimatorController {
 public:
  explicit DisablingController(Ref<Animator> other, int* evaluations) : other_(other), evaluations_(evaluations) {}
  void Evaluate(Animator&, float) override {
    ++*evaluations_;
    // The other animator is held through a Ref and looked up at each call, so one that is gone is
    // skipped. Disabling it here changes the system's list while the system is walking it.
    if (Animator* other = other_.Get()) other->SetEnabled(false);
  }

 private:
  Ref<Animator> other_;
  int* evaluations_;
};

TEST(AnimatorTest, TheSystemListsEnabledAnimatorsAsTheyComeAndGo) {
  Runtime runtime;
  Animator& first = runtime.CreateObject("First").AddComponent<Animator>();
  SceneObject& secondObject = runtime.CreateObject("Second");
  Animator& second = secondObject.AddComponent<Animator>();
  AnimationSystem* system = AnimationSystem::Find(runtime);
  ASSERT_NE(system, nullptr);
  EXPECT_EQ(system->AnimatorCount(), 2);

  int firstEvaluations = 0;
  // The first animator was created first and is evaluated first, so its controller disables the
  // second before that one's turn comes in the same pass.
  first.SetController(std::make_unique<DisablingController>(Ref<Animator>(second), &firstEvaluations));
  second.SetTrigger("IsStun");
  runtime.Frame(kFrame);
  EXPECT_EQ(firstEvaluations, 1);
  EXPECT_TRUE(second.IsTriggerPending("IsStun")) << "disabled during the pass before its turn";
  EXPECT_EQ(system->AnimatorCount(), 1);

  // Without this the first animator would disable the second again in the next frame, and the last
  // trigger check could not pass.
  first.SetController(nullptr);
  secondObject.SetActive(false);
  second.SetEnabled(true);
  // An animator is listed when it is enabled and its object is active. Here just the first one
  // meets both.
  EXPECT_EQ(system->AnimatorCount(), 1) << "enabled on an inactive object";
  secondObject.SetActive(true);
  EXPECT_EQ(system->AnimatorCount(), 2);
  runtime.Frame(kFrame);
  EXPECT_FALSE(second.IsTriggerPending("IsStun"));
  Destroy(secondObject);
  // The count is read after one more frame, so the test does not rely on Destroy taking effect at
  // once.
  runtime.Frame(kFrame);
  EXPECT_EQ(system->AnimatorCount(), 1);
}

// A system whose physics step makes the runtime's first animator: the animation system is adopted
// while the runtime walks its systems.
class SpawningSystem : public FrameSystem {
 public:
  explicit SpawningSystem(Runtime& runtime) : runtime_(runtime) {}
  void PhysicsStep(float) override {
    // Physics steps can run more than once, and the count at the end expects a single animator.
    if (spawned_) return;
    spawned_ = true;
    runtime_.CreateObject("Spawned").AddComponent<Animator>().SetTrigger("IsShow");
  }

 private:
  Runtime& runtime_;
  bool spawned_ = false;
};

TEST(AnimatorTest, TheFirstAnimatorMayBeMadeInsideAPhysicsStep) {
  Runtime runtime;
  SpawningSystem spawning(runtime);
  FrameSystem after;  // walked after the spawning one, from a list that has just grown
  runtime.AddSystem(spawning);
  runtime.AddSystem(after);
  // The frame has to be long enough for a physics step to run. Without one, "Spawned" would not
  // exist and the lookups below would have nothing to find.
  runtime.Frame(0.02f);
  // Both systems are locals declared after the runtime, so they are destroyed before it. Taking
  // them out first keeps the runtime from holding systems that no longer exist.
  runtime.RemoveSystem(after);
  runtime.RemoveSystem(spawning);
  ASSERT_NE(AnimationSystem::Find(runtime), nullptr);
  EXPECT_EQ(AnimationSystem::Find(runtime)->AnimatorCount(), 1);
  EXPECT_FALSE(runtime.Find("Spawned")->GetComponent<Animator>()->IsTriggerPending("IsShow"))
      << "evaluated in the frame it was made";
}

}  // namespace
