// Timed routines: each wait, nesting, stopping, and the end of a routine with its host.
#include "engine/core/routine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/routine_scheduler.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "tests/support/test_runtime.h"

using namespace engine;
using ::testing::ElementsAre;
using testing_support::kFrame;
using testing_support::RunFrames;

namespace {

// A component whose routines write to a log what they reach and, mostly, in which frame. The tests
// start them and compare the log, so the order of entries is the order of execution.
class Host : public Component {
 public:
  std::vector<std::string> log;
  bool flag = false;
  // Shared so that a test can keep its own copy and read the count after the host itself has been
  // destroyed.
  std::shared_ptr<int> destroyedLocals = std::make_shared<int>(0);

  // Logs before each wait and once after the last one. Started before any frame with a count of 2,
  // it gives "frame 0", "frame 1" and "done 2".
  Routine Frames(int count) {
    for (int i = 0; i < count; ++i) {
      log.push_back("frame " + std::to_string(Time::frameCount));
      co_await NextFrame();
    }
    log.push_back("done " + std::to_string(Time::frameCount));
  }
  Routine Seconds(float seconds, bool real) {
    if (real) {
      co_await WaitRealSeconds(seconds);
    } else {
      co_await WaitSeconds(seconds);
    }
    log.push_back("after " + std::to_string(Time::frameCount));
  }
  // Both waits watch the same flag, so it has to become true and then false again for the routine
  // to finish.
  Routine Until() {
    co_await WaitUntil([this] { return flag; });
    log.push_back("until");
    co_await WaitWhile([this] { return flag; });
    log.push_back("while");
  }
  Routine Steps(int count) {
    for (int i = 0; i < count; ++i) {
      co_await NextPhysicsStep();
      log.push_back(Time::inFixedTimeStep ? "step(in)" : "step");
    }
  }
  Routine Inner() {
    log.push_back("inner start");
    co_await NextFrame();
    log.push_back("inner end");
  }
  // Covers both kinds of child: Inner, which waits for a frame, and Immediate, which ends without
  // waiting and so lets the parent go on within the same frame.
  Routine Outer() {
    log.push_back("outer start");
    co_await Run(Inner());
    log.push_back("outer resumes");
    co_await Run(Immediate());
    log.push_back("outer end");
  }
  Routine Immediate() {
    log.push_back("immediate");
    // Nothing is awaited here, so this statement is what makes the function a coroutine at all.
    co_return;
  }
  Routine ManyImmediate(int count) {
    for (int i = 0; i < count; ++i) co_await Run(Counted());
    log.push_back("all " + std::to_string(immediateRuns));
    co_await NextFrame();
    log.push_back("after");
  }
  Routine Counted() {
    ++immediateRuns;
    co_return;
  }
  int immediateRuns = 0;
  Routine Guarded() {
    // A local whose destructor tells whether the frame was freed.
    struct Guard {
      std::shared_ptr<int> counter;
      ~Guard() { ++*counter; }
    } guard{destroyedLocals};
    // Never finishes by itself, so the guard's destructor can run only when the suspended routine
    // is destroyed from outside.
    for (;;) co_await NextFrame();
  }
};

// The runtime must be declared before the host, whose initializer creates an object in it. The
// runtime owns the host; the fixture holds just a reference.
class RoutineTest : public ::testing::Test {
 protected:
  Runtime runtime;
  Host& host = runtime.CreateObject("Host").AddComponent<Host>();
};

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWaitThenOncePerFrame) {
  RoutineHandle handle = host.StartRoutine(host.Frames(2));
  EXPECT_THAT(host.log, ElementsAre("frame 0"));
  EXPECT_TRUE(handle.IsRunning());
  // The third frame has nothing left to run and shows that a finished routine is not resumed.
  RunFrames(runtime, 3);
  EXPECT_THAT(host.log, ElementsAre("frame 0", "frame 1", "done 2"));
  EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, ScaledSecondsFollowTheTimeScaleAndRealSecondsDoNot) {
  host.StartRoutine(host.Seconds(0.5f, false));
  host.StartRoutine(host.Seconds(0.5f, true));
  Time::timeScale = 0.5f;
  // At 60 frames a second the real half second is over after 30 frames. At half scale each frame
  // adds 1/120 s, so the scaled wait needs 60 and is still pending after 40.
  RunFrames(runtime, 40);  // 0.667 real seconds, 0.333 scaled
  EXPECT_THAT(host.log, ElementsAre("after 30"));
  RunFrames(runtime, 30);
  EXPECT_THAT(host.log, ElementsAre("after 30", "after 60"));
}

TEST_F(RoutineTest, ScaledWaitHoldsAtTimeScaleZero) {
  host.StartRoutine(host.Seconds(0.1f, false));
  Time::timeScale = 0;
  RunFrames(runtime, 100);
  EXPECT_TRUE(host.log.empty());
  Time::timeScale = 1;
  // A wait of 0.1 s is six frames at 1/60 s. The seventh allows for rounding in the sum.
  RunFrames(runtime, 7);
  EXPECT_EQ(host.log.size(), 1u);
}

TEST_F(RoutineTest, ZeroSecondWaitStillLastsAFrame) {
  host.StartRoutine(host.Seconds(0, false));
  EXPECT_TRUE(host.log.empty());
  runtime.Frame(kFrame);
  EXPECT_THAT(host.log, ElementsAre("after 1"));
}

TEST_F(RoutineTest, ConditionsAreCheckedFromTheNextFrameOn) {
  host.flag = true;  // already true: still waits for the next frame
  host.StartRoutine(host.Until());
  EXPECT_TRUE(host.log.empty());
  runtime.Frame(kFrame);
  EXPECT_THAT(host.log, ElementsAre("until"));
  // The flag is still true, so the second wait holds through these frames until it is cleared.
  RunFrames(runtime, 3);
  EXPECT_THAT(host.log, ElementsAre("until"));
  host.flag = false;
  runtime.Frame(kFrame);
  EXPECT_THAT(host.log, ElementsAre("until", "while"));
}

TEST_F(RoutineTest, PhysicsStepWaitResumesAfterEachStepInsideTheStep) {
  host.StartRoutine(host.Steps(3));
  // The first wait began outside a step, so each of the three steps ends one wait and all three
  // entries come from a single frame.
  runtime.Frame(0.06f);  // three fixed steps in one frame
  EXPECT_THAT(host.log, ElementsAre("step(in)", "step(in)", "step(in)"));
}

// A wait begun during a step (a step hook here; a trigger contact is the same) ends with that step's
// resumptions: a routine restarted every step from a step hook (a progress bar fed each step) still
// makes one move per step instead of never moving.
TEST_F(RoutineTest, PhysicsStepWaitBegunDuringAStepEndsAtTheEndOfThatStep) {
  // Starts a routine of two waits from within the first step. The first wait ends with step 1 and
  // the second with step 2, so nothing is left to follow step 3.
  struct Starter : Component {
    Host* host = nullptr;
    int step = 0;
    void OnPhysicsStep() override {
      ++step;
      host->log.push_back("step " + std::to_string(step));
      if (step == 1) host->StartRoutine(host->Steps(2));
    }
  };
  runtime.CreateObject("Starter").AddComponent<Starter>().host = &host;
  runtime.Frame(0.06f);  // three fixed steps in one frame
  EXPECT_THAT(host.log, ElementsAre("step 1", "step(in)", "step 2", "step(in)", "step 3"));
}

TEST_F(RoutineTest, NestedRoutinesRunInsideTheirParent) {
  host.StartRoutine(host.Outer());
  EXPECT_THAT(host.log, ElementsAre("outer start", "inner start"));
  runtime.Frame(kFrame);
  // One frame carries the parent from the end of Inner through the whole of Immediate to its own
  // end, because neither the return to the parent nor a child without waits costs a frame.
  EXPECT_THAT(host.log,
              ElementsAre("outer start", "inner start", "inner end", "outer resumes", "immediate", "outer end"));
}

// Control passes between parent and child without deepening the stack (the browser build has no
// tail calls), so a long run of nested routines that end at once neither overflows nor stops early.
TEST_F(RoutineTest, ManyNestedRoutinesThatEndAtOnceRunInOneGo) {
  RoutineHandle handle = host.StartRoutine(host.ManyImmediate(1'000'000));
  // The entry is there before any frame has run, so all the children finished inside StartRoutine.
  EXPECT_THAT(host.log, ElementsAre("all 1000000"));
  runtime.Frame(kFrame);
  EXPECT_THAT(host.log, ElementsAre("all 1000000", "after"));
  EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, WaitForRoutineResumesOnTheFrameAfterItEnds) {
  struct Waiter : Component {
    std::vector<std::string> log;
    Routine Child() {
      // At 1/60 s a frame, 0.05 s is three frames. The child therefore ends in frame 3 and its
      // waiting parent goes on in frame 4.
      co_await WaitSeconds(0.05f);
      log.push_back("child done " + std::to_string(Time::frameCount));
    }
    Routine Parent() {
      RoutineHandle child = StartRoutine(Child());
      co_await WaitForRoutine(child);
      log.push_back("parent " + std::to_string(Time::frameCount));
      // A condition that owns what it captures, named before the co_await.
      auto shared = std::make_shared<int>(3);
      auto wait = WaitUntil([shared] { return *shared == 3; });
      co_await wait;
      // The two owners are the local variable and the copy captured by the condition, which lives
      // on in the named wait. Another count would mean that awaiting it kept or dropped a copy.
      log.push_back("owning condition " + std::to_string(shared.use_count()));
    }
  };
  auto& waiter = runtime.CreateObject("W").AddComponent<Waiter>();
  waiter.StartRoutine(waiter.Parent());
  RunFrames(runtime, 6);
  EXPECT_THAT(waiter.log, ElementsAre("child done 3", "parent 4", "owning condition 2"));
}

TEST_F(RoutineTest, StopEndsAtTheCurrentWaitAndFreesTheFrame) {
  RoutineHandle handle = host.StartRoutine(host.Guarded());
  // A second routine on the same host, to show that stopping by handle leaves the others running.
  RoutineHandle other = host.StartRoutine(host.Frames(100));
  runtime.Frame(kFrame);
  host.StopRoutine(handle);
  EXPECT_FALSE(handle.IsRunning());
  // The locals are destroyed within the call to StopRoutine, not at the next frame.
  EXPECT_EQ(*host.destroyedLocals, 1);
  EXPECT_TRUE(other.IsRunning());
  host.StopRoutine(handle);  // stopping twice is harmless
  host.StopAllRoutines();
  EXPECT_FALSE(other.IsRunning());
  const size_t logged = host.log.size();
  RunFrames(runtime, 3);
  EXPECT_EQ(host.log.size(), logged);
}

TEST_F(RoutineTest, StoppingANestedRoutineStopsItsParentChain) {
  RoutineHandle handle = host.StartRoutine(host.Outer());
  // The handle belongs to Outer, while the pending wait is Inner's. Stopping must drop both,
  // otherwise "inner end" would be logged in the next frame.
  host.StopRoutine(handle);
  RunFrames(runtime, 2);
  EXPECT_THAT(host.log, ElementsAre("outer start", "inner start"));
}

TEST_F(RoutineTest, RoutineEndsWithAHostDestroyedWhileSuspended) {
  RoutineHandle handle = host.StartRoutine(host.Guarded());
  // The copy is needed because the host, and its own pointer with it, is gone by the time the
  // count is read.
  auto destroyed = host.destroyedLocals;
  Destroy(host.Owner());
  EXPECT_TRUE(handle.IsRunning()) << "the host lives until the end of the frame";
  runtime.Frame(kFrame);
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_EQ(*destroyed, 1);
}

TEST_F(RoutineTest, DeactivatingTheHostObjectEndsItsRoutines) {
  RoutineHandle handle = host.StartRoutine(host.Frames(10));
  // Takes effect at once, without a frame. Activating the object again does not bring the routine
  // back, so the log keeps its single entry.
  host.Owner().SetActive(false);
  EXPECT_FALSE(handle.IsRunning());
  host.Owner().SetActive(true);
  RunFrames(runtime, 2);
  EXPECT_THAT(host.log, ElementsAre("frame 0"));
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectStartsNothing) {
  host.Owner().SetActive(false);
  // Not even the part before the first wait runs, and the empty handle tells the caller that
  // nothing was started.
  RoutineHandle handle = host.StartRoutine(host.Frames(1));
  EXPECT_TRUE(handle.IsEmpty());
  EXPECT_TRUE(host.log.empty());
}

TEST_F(RoutineTest, ARoutineMayStopItselfAndStartItsSuccessor) {
  struct SelfStopper : Component {
    RoutineHandle own;
    int successorRuns = 0;
    Routine Successor() {
      ++successorRuns;
      co_await NextFrame();
      ++successorRuns;
    }
    Routine First() {
      co_await NextFrame();
      StopAllRoutines();  // stops this very routine, which keeps running until its next wait
      // Started after the stop, so the stop does not reach it. It counts once here and once a
      // frame later, which makes two, while the stopped routine ends at its next wait.
      StartRoutine(Successor());
      co_await NextFrame();
      ADD_FAILURE() << "a stopped routine resumed";
    }
  };
  auto& stopper = runtime.CreateObject("S").AddComponent<SelfStopper>();
  stopper.own = stopper.StartRoutine(stopper.First());
  RunFrames(runtime, 3);
  EXPECT_FALSE(stopper.own.IsRunning());
  EXPECT_EQ(stopper.successorRuns, 2);
}

}  // namespace
