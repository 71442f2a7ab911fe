// Slow motion as the one writer of the time scale: the master switch, the smooth freeze on real
// time and its floor, a restarted freeze, the fast slow motion's return to exactly 1, and the
// freeze of no duration.
#include "game/feel/slow_mo_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "tests/game/game_fixture.h"
#include "tests/support/test_runtime.h"

using engine::Time;
using testing_support::kFrame;

namespace {

// One SlowMoManager is run with frames of a fixed real length, and the tests read back the global
// Time::timeScale it writes. Its ramps follow real time, so durations are summed from frame
// lengths and not taken from the slowed game clock. RunUntil returns the real time one phase took
// and leaves the manager at its end, so consecutive calls can measure the freeze, the hold and the
// easing back in turn.
class SlowMoTest : public ::testing::Test, FreshGameState {
 protected:
  SlowMoTest() {
    slowMo = &runtime.CreateObject("Slow Mo").AddComponent<SlowMoManager>();
    // With the switch off the calls would leave the scale at 1, so it is turned on for all tests
    // and cleared where that matters.
    slowMo->isTurnOn = true;
    runtime.Frame(kFrame);
  }
  /// Runs frames of 1/60 real s until `done` holds or `limit` real seconds have passed; returns the
  /// real seconds run.
  float RunUntil(const std::function<bool()>& done, float limit) {
    float real = 0;
    // The condition is tested before the first frame, so one that already holds returns 0. A
    // timeout returns at least `limit`, which then fails the duration checks.
    while (!done() && real < limit) {
      runtime.Frame(kFrame);
      real += kFrame;
    }
    return real;
  }
  void RunFor(float realSeconds) {
    RunUntil([] { return false; }, realSeconds);
  }

  engine::Runtime runtime;
  SlowMoManager* slowMo = nullptr;
};

TEST_F(SlowMoTest, SwitchedOffNothingMovesTheTimeScaleFromOne) {
  struct Case {
    std::string name;
    std::function<void(SlowMoManager&)> call;
  };
  const Case cases[] = {
      {"plain slow motion", [](SlowMoManager& s) { s.ToDoSlowmotion(); }},
      {"given slow motion", [](SlowMoManager& s) { s.ToDoSlowmotion(0.25f); }},
      {"reset", [](SlowMoManager& s) { s.ResetSlowmo(); }},
      {"smooth freeze", [](SlowMoManager& s) { s.CallToFreezeLerpSlowMo(); }},
      {"fast slow motion", [](SlowMoManager& s) { s.CallFastSlowMo(); }},
  };
  slowMo->isTurnOn = false;
  for (const Case& c : cases) {
    c.call(*slowMo);
    // The cases share one manager, so each must finish before the next begins. 150 frames are 2.5
    // s, longer than the 0.8 s freeze and the roughly 1 s of the whole fast slow motion.
    for (int frame = 0; frame < 150; ++frame) {
      runtime.Frame(kFrame);
      ASSERT_EQ(Time::timeScale, 1.0f) << c.name << ", frame " << frame;
    }
    EXPECT_FALSE(slowMo->isSetingSlowMo) << c.name << ": the freeze ran its course and ended";
    EXPECT_FLOAT_EQ(slowMo->multiplySpeedTime, 1) << c.name;
  }
}

TEST_F(SlowMoTest, ThePlainSlowMotionSetsItsScaleUnclampedAndTheResetRestoresOne) {
  slowMo->ToDoSlowmotion();
  EXPECT_FLOAT_EQ(Time::timeScale, 0.6f);
  slowMo->ToDoSlowmotion(-2);
  EXPECT_FLOAT_EQ(Time::timeScale, -2) << "no clamp";
  EXPECT_FLOAT_EQ(slowMo->multiplySpeedTime, -2);
  slowMo->ResetSlowmo();
  EXPECT_EQ(Time::timeScale, 1.0f);
  EXPECT_EQ(slowMo->multiplySpeedTime, 1.0f);
}

TEST_F(SlowMoTest, TheSmoothFreezeFallsOnRealTimeAndStaysAtItsFloor) {
  slowMo->CallToFreezeLerpSlowMo();
  EXPECT_EQ(Time::timeScale, 1.0f) << "the ramp starts at normal speed";
  EXPECT_TRUE(slowMo->isSetingSlowMo);
  float previous = 1;
  const float real = RunUntil(
      [&] {
        // The condition also runs before the first frame, where it compares 1 with 1; that is why
        // equality is allowed.
        EXPECT_LE(Time::timeScale, previous) << "the scale only falls";
        previous = Time::timeScale;
        return Time::timeScale <= SlowMoManager::minFreezeTimeLimit;
      },
      2);
  // 97 % of the 0.8 real seconds, within a frame: the slowed game time does not stretch the ramp.
  EXPECT_NEAR(real, 0.97f * 0.8f, kFrame);
  EXPECT_EQ(Time::timeScale, 0.03f) << "caught at exactly the floor, never 0";
  EXPECT_FALSE(slowMo->isSetingSlowMo);
  for (int frame = 0; frame < 300; ++frame) {
    runtime.Frame(kFrame);
    ASSERT_EQ(Time::timeScale, 0.03f) << "frozen until a reset, frame " << frame;
  }
  slowMo->ResetSlowmo();
  EXPECT_EQ(Time::timeScale, 1.0f);
  RunFor(1);
  EXPECT_EQ(Time::timeScale, 1.0f);
}

TEST_F(SlowMoTest, AResetOrANewFreezeStopsTheFreezeUnderWay) {
  slowMo->CallToFreezeLerpSlowMo();
  // Halfway through the 0.8 s ramp the scale is near 0.5, clearly below normal, so the jump back
  // to 1 is visible.
  RunFor(0.4f);
  ASSERT_LT(Time::timeScale, 0.6f);
  slowMo->CallToFreezeLerpSlowMo();
  EXPECT_EQ(Time::timeScale, 1.0f) << "a new freeze restarts from normal speed";
  const float real = RunUntil([] { return Time::timeScale <= SlowMoManager::minFreezeTimeLimit; }, 2);
  // The first ramp had only about 0.38 s left to the floor. Had it kept running, the floor would
  // have come that early instead of after 0.776 s.
  EXPECT_NEAR(real, 0.97f * 0.8f, kFrame) << "one ramp, not two racing";

  slowMo->CallToFreezeLerpSlowMo(2);
  RunFor(0.5f);
  slowMo->ResetSlowmo();
  EXPECT_EQ(Time::timeScale, 1.0f);
  EXPECT_FALSE(slowMo->isSetingSlowMo);
  // The ramp of 2 s was stopped after 0.5 s. Two more seconds go past its planned end, so a
  // leftover write would show.
  RunFor(2);
  EXPECT_EQ(Time::timeScale, 1.0f) << "the stopped ramp sets nothing more";
}

TEST_F(SlowMoTest, TheFastSlowMotionFreezesHoldsAndEndsAtExactlyOne) {
  slowMo->CallFastSlowMo();
  const float toFloor = RunUntil([] { return Time::timeScale <= SlowMoManager::minFreezeTimeLimit; }, 2);
  EXPECT_NEAR(toFloor, 0.97f * 0.15f, kFrame);
  // Starts at the floor, so this measures only the hold. The tolerance is wider because the frame
  // rounding of neighbouring phases adds up.
  const float held = RunUntil([] { return Time::timeScale > SlowMoManager::minFreezeTimeLimit; }, 2);
  EXPECT_NEAR(held, 0.5f, 3 * kFrame);
  const float easing = RunUntil([] { return Time::timeScale >= 1; }, 2);
  // The scale climbs by 3 per real second from 0.03, which takes 0.97 / 3, about 0.32 s.
  EXPECT_NEAR(easing, (1 - 0.03f) / 3.0f, 2 * kFrame);
  // The loop above may stop on a value slightly over 1; this frame lets the manager bring it to
  // exactly 1.
  runtime.Frame(kFrame);
  EXPECT_EQ(Time::timeScale, 1.0f) << "an overshoot lasts one frame at most";
  for (int frame = 0; frame < 60; ++frame) {
    runtime.Frame(kFrame);
    ASSERT_EQ(Time::timeScale, 1.0f);
  }
}

TEST_F(SlowMoTest, AFreezeOfNoDurationIsOneForAFrameThenTheFloor) {
  // A zero duration leaves no ramp to divide by: the call shows the starting scale and the next
  // frame goes straight to the floor.
  slowMo->CallToFreezeLerpSlowMo(0);
  EXPECT_EQ(Time::timeScale, 1.0f);
  runtime.Frame(kFrame);
  EXPECT_EQ(Time::timeScale, 0.03f);
  EXPECT_FALSE(slowMo->isSetingSlowMo);
}

TEST_F(SlowMoTest, SwitchedOffWhileSlowedTheEasingBackStillEndsAtOne) {
  slowMo->CallFastSlowMo();
  // 0.3 s falls inside the hold: the floor came at about 0.15 s and lasts until about 0.65 s. The
  // switch therefore goes off while the scale is still 0.03, and the easing has to finish
  // regardless.
  RunFor(0.3f);
  ASSERT_EQ(Time::timeScale, 0.03f);
  slowMo->isTurnOn = false;
  RunFor(1);
  EXPECT_EQ(Time::timeScale, 1.0f);
}

}  // namespace
