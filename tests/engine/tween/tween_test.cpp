// Tween sequences: relative rotations over time, eases, loops of each kind, time scale, and the end
// of a sequence (completed, killed, or its target destroyed).
#include "engine/tween/tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/time.h"
#include "tests/support/test_runtime.h"

using namespace engine;
using testing_support::RunFrames;

namespace {

// Same rotation (a quaternion and its negative are one rotation).
::testing::AssertionResult SameRotation(const Quaternion& actual, const Quaternion& expected, float tolerance = 1e-5f) {
  // For unit quaternions this dot is the cosine of half the angle between the rotations, so the
  // default tolerance of 1e-5 accepts about 0.5 degrees and the 1e-4 used by some tests about 1.6
  // degrees. Normalizing first keeps a slightly off-length quaternion from shifting the result.
  const float dot = std::fabs(glm::dot(glm::normalize(actual), glm::normalize(expected)));
  if (dot > 1 - tolerance) return ::testing::AssertionSuccess();
  // Euler angles serve the failure message alone; comparing them would be unreliable, since one
  // rotation can have several sets of angles.
  const Vector3 a = ToEulerDegrees(actual), e = ToEulerDegrees(expected);
  return ::testing::AssertionFailure() << "rotation (" << a.x << ", " << a.y << ", " << a.z << ") expected (" << e.x
                                       << ", " << e.y << ", " << e.z << ")";
}

// Turns about a single axis add up as plain numbers, which is why the expected values in these
// tests can be summed in degrees.
Quaternion Yaw(float degrees) { return EulerDegrees({0, degrees, 0}); }

class TweenTest : public ::testing::Test {
 protected:
  // The system is installed before a test body runs, so sequences created there have something to
  // advance them. The member initializers below have already run by this point.
  TweenTest() { TweenSystem::Install(runtime); }
  Runtime runtime;
  // Must stay declared after runtime: members are initialized in order of declaration, and this
  // one creates its object through it.
  Transform& decor = runtime.CreateObject("Decor").GetTransform();
};

TEST(Ease, EveryEaseRunsFromZeroToOneAndRisesThroughKnownPoints) {
  struct Case {
    Ease ease;
    float quarter, half;
  };
  // The sine and cosine of 45 degrees, where the sine eases stand at half time.
  const float s = std::sqrt(0.5f);
  // The values come from the formulas of the curves. The sine eases cover a quarter turn, so a
  // quarter of the time is pi/8, or 0.3926991. The InOut forms squeeze the In curve into the first
  // half: InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125, and InOutCubic is 4 * 0.015625 = 0.0625.
  const Case cases[] = {
      {Ease::Linear, 0.25f, 0.5f},
      {Ease::InSine, 1 - std::cos(0.3926991f), 1 - s},
      {Ease::OutSine, std::sin(0.3926991f), s},
      {Ease::InOutSine, 0.5f * (1 - s), 0.5f},
      {Ease::InQuad, 0.0625f, 0.25f},
      {Ease::OutQuad, 0.4375f, 0.75f},
      {Ease::InOutQuad, 0.125f, 0.5f},
      {Ease::InCubic, 0.015625f, 0.125f},
      {Ease::OutCubic, 1 - 0.421875f, 0.875f},
      {Ease::InOutCubic, 0.0625f, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    // The ends are compared exactly, because a tween that finishes at 0.9999 would leave its
    // target short. Times outside 0 to 1 must clamp to the nearer end, so a frame that overshoots
    // the duration does no harm.
    EXPECT_EQ(Evaluate(c.ease, 0), 0.0f);
    EXPECT_EQ(Evaluate(c.ease, 1), 1.0f);
    EXPECT_EQ(Evaluate(c.ease, -2), 0.0f);
    EXPECT_EQ(Evaluate(c.ease, 3), 1.0f);
    EXPECT_NEAR(Evaluate(c.ease, 0.25f), c.quarter, 1e-6f);
    EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.half, 1e-6f);
    float last = 0;
    for (int i = 1; i <= 100; ++i) {
      const float v = Evaluate(c.ease, static_cast<float>(i) / 100);
      // Equal neighbours are allowed, since near a flat end two samples may round to the same
      // value.
      EXPECT_GE(v, last);
      last = v;
    }
  }
}

TEST_F(TweenTest, RotatesByTheAmountOverTheDurationOnTopOfTheStartRotation) {
  decor.SetLocalRotation(Yaw(10));
  int completions = 0;
  Sequence sequence = Sequence::Create();
  sequence.Append(Tween::RotateBy(decor, {0, 90, 0}, 1).SetEase(Ease::Linear)).OnComplete([&] { ++completions; });
  EXPECT_FLOAT_EQ(sequence.Duration(), 1);
  // Thirty frames are half a second, so half of the 90 degrees lies on top of the starting 10.
  RunFrames(runtime, 30);
  EXPECT_TRUE(SameRotation(decor.LocalRotation(), Yaw(55)));
  EXPECT_TRUE(sequence.IsPlaying());
  RunFrames(runtime, 30);
  EXPECT_TRUE(SameRotation(decor.LocalRotation(), Yaw(100)));
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(sequence.IsActive());
  // Frames after the end must neither turn the target further nor report completion again, and the
  // system must have let go of the sequence.
  RunFrames(runtime, 30);
  EXPECT_TRUE(SameRotation(decor.LocalRotation(), Yaw(100)));
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(runtime.FindSystem<TweenSystem>()->ActiveCount(), 0);
}

TEST_F(TweenTest, StepsPlayInTurnWithTheirEases) {
  Sequence sequence = Sequence::Create();
  sequence.Append(Tween::RotateBy(decor, {0, 90, 0}, 0.5f).SetEase(Ease::OutQuad))
      .Append(Tween::Interval(0.5f))
      .Append(Tween::RotateBy(decor, {0, -30, 0}, 1).SetEase(Ease::InQuad));
  // Steps are laid end to end, the interval included: 0.5 + 0.5 + 1.
  EXPECT_FLOAT_EQ(sequence.Duration(), 2);
  RunFrames(runtime, 15);  // a quarter second: OutQuad at one half
  // OutQuad at half time is 0.75, and 0.75 * 90 = 67.5.
  EXPECT_TRUE(SameRotation(decor.LocalRotation(), Yaw(67.5f), 1e-4f));
  RunFrames(runtime, 45);  // inside the pause
  EXPECT_TRUE(SameRotation(decor.LocalRotation(), Yaw(90)));
  // Ninety frames have now passed, 1.5 seconds, which is half-way through the last step: 90 - 0.25
  // * 30 = 82.5.
  RunFrames(runtime, 30);  // InQuad at one half: a quarter of -30
  EXPECT_TRUE(SameRotation(decor.LocalRotation(), Yaw(82.5f), 1e-4f));
  RunFrames(runtime, 30);
  EXPECT_TRUE(SameRotation(decor.LocalRotation(), Yaw(60)));
}

TEST_F(TweenTest, LoopsRestartGoBackOrAddUp) {
  struct Case {
    int loops;
    LoopType type;
    int frames;
    float yaw;
    bool active;
  };
  const Case cases[] = {
      {-1, LoopType::Restart, 90, 45, true},        // 1.5 s: half of the second turn, from the start
      {-1, LoopType::Yoyo, 90, 45, true},           // half-way back
      {-1, LoopType::Yoyo, 150, 45, true},          // half-way forwards again
      {-1, LoopType::Incremental, 150, 225, true},  // 2.5 turns of 90
      {2, LoopType::Yoyo, 300, 0, false},           // there and back, then done
      {3, LoopType::Incremental, 300, 270, false},
      {3, LoopType::Restart, 300, 90, false},  // ends at the end of its last loop
      {0, LoopType::Restart, 300, 90, false},  // 0 plays once
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.loops) + " " + std::to_string(static_cast<int>(c.type)) + " " +
                 std::to_string(c.frames));
    // The cases share one target and the rotation is relative, so it is put back before the
    // sequence starts from it.
    decor.SetLocalRotation(Yaw(0));
    Sequence sequence = Sequence::Create();
    sequence.Append(Tween::RotateBy(decor, {0, 90, 0}, 1).SetEase(Ease::Linear)).SetLoops(c.loops, c.type);
    RunFrames(runtime, c.frames);
    EXPECT_TRUE(SameRotation(decor.LocalRotation(), Yaw(c.yaw), 1e-4f));
    EXPECT_EQ(sequence.IsActive(), c.active);
    // Endless cases would otherwise go on turning the shared target during the next case. For a
    // sequence that has already ended the call does nothing.
    sequence.Kill();
  }
}

TEST_F(TweenTest, EndlessWholeTurnsDoNotDrift) {
  decor.SetLocalRotation(Yaw(30));
  Sequence sequence = Sequence::Create();
  sequence.Append(Tween::RotateBy(decor, {0, 360, 0}, 0.25f).SetEase(Ease::InOutSine)).SetLoops(-1);
  // One turn takes 0.25 seconds, or 15 frames, so 3600 frames finish exactly on a loop boundary
  // and the expected rotation is the starting one. The exact loop count also fails if summed frame
  // times gain or lose a loop.
  RunFrames(runtime, 60 * 60);  // a minute: 240 turns
  EXPECT_EQ(sequence.CompletedLoops(), 240);
  EXPECT_TRUE(SameRotation(decor.LocalRotation(), Yaw(30), 1e-4f));
  EXPECT_TRUE(sequence.IsPlaying());
}

TEST_F(TweenTest, TurnsAboutItsOwnAxesOrTheWorlds) {
  Transform& other = runtime.CreateObject("Other").GetTransform();
  // The tilt makes the two spaces differ: after 90 degrees about x, the object's own y axis no
  // longer points along the world's.
  const Quaternion tilted = EulerDegrees({90, 0, 0});
  decor.SetRotation(tilted);
  other.SetRotation(tilted);
  Sequence::Create().Append(Tween::RotateBy(decor, {0, 90, 0}, 0.5f, RotateSpace::Self));
  Sequence::Create().Append(Tween::RotateBy(other, {0, 90, 0}, 0.5f, RotateSpace::World));
  // Ten frames more than the half second needed, so both turns are finished and the default ease
  // does not affect the result.
  RunFrames(runtime, 40);
  // A turn about the object's own axes multiplies on the right of the start rotation, one about
  // the world's axes on the left.
  EXPECT_TRUE(SameRotation(decor.Rotation(), tilted * Yaw(90)));
  EXPECT_TRUE(SameRotation(other.Rotation(), Yaw(90) * tilted));
}

TEST_F(TweenTest, SequencesOnOneTargetAddUp) {
  Sequence::Create().Append(Tween::RotateBy(decor, {0, 45, 0}, 1).SetEase(Ease::Linear));
  Sequence::Create().Append(Tween::RotateBy(decor, {0, 30, 0}, 0.5f).SetEase(Ease::OutCubic));
  RunFrames(runtime, 30);
  decor.Rotate({0, 5, 0});  // a change from elsewhere mixes in
  RunFrames(runtime, 30);
  // 45 + 30 + 5. This holds only if a sequence applies its change since the last frame; writing
  // start plus progress would wipe out the other sequence and the outside turn.
  EXPECT_TRUE(SameRotation(decor.LocalRotation(), Yaw(80)));
}

TEST_F(TweenTest, FollowsScaledTimeUnlessToldOtherwise) {
  Transform& menu = runtime.CreateObject("Menu").GetTransform();
  Sequence::Create().Append(Tween::RotateBy(decor, {0, 90, 0}, 1).SetEase(Ease::Linear));
  Sequence::Create().Append(Tween::RotateBy(menu, {0, 90, 0}, 1).SetEase(Ease::Linear)).SetIgnoreTimeScale(true);
  Time::timeScale = 0.5f;
  RunFrames(runtime, 30);
  Time::timeScale = 0;
  RunFrames(runtime, 15);
  // The scale is global, so it goes back to 1 before the checks. The scaled target has seen 30
  // frames at half speed and 15 at none, 0.25 seconds or 22.5 degrees; the unscaled one 45 full
  // frames, 0.75 seconds or 67.5 degrees.
  Time::timeScale = 1;
  EXPECT_TRUE(SameRotation(decor.LocalRotation(), Yaw(22.5f), 1e-4f));
  EXPECT_TRUE(SameRotation(menu.LocalRotation(), Yaw(67.5f), 1e-4f));
}

TEST_F(TweenTest, PauseKillAndDestructionStopIt) {
  Transform& doomed = runtime.CreateObject("Doomed").GetTransform();
  bool completed = false;
  Sequence paused = Sequence::Create();
  paused.Append(Tween::RotateBy(decor, {0, 60, 0}, 1).SetEase(Ease::Linear));
  Sequence killed = Sequence::Create();
  Transform& kept = runtime.CreateObject("Kept").GetTransform();
  killed.Append(Tween::RotateBy(kept, {0, 60, 0}, 1).SetEase(Ease::Linear));
  Sequence orphan = Sequence::Create();
  // Looping without end means this sequence could not finish by itself, so when it is found
  // inactive later, the loss of its target is the cause.
  orphan.Append(Tween::RotateBy(doomed, {0, 60, 0}, 1)).SetLoops(-1).OnComplete([&] { completed = true; });

  RunFrames(runtime, 15);
  paused.Pause();
  killed.Kill();
  runtime.Destroy(doomed.Owner());
  RunFrames(runtime, 30);
  EXPECT_TRUE(SameRotation(decor.LocalRotation(), Yaw(15), 1e-4f));
  // A paused sequence stays active and can resume, while a killed one is gone for good. Losing the
  // target ends a sequence too, but must not count as completion.
  EXPECT_TRUE(paused.IsActive());
  EXPECT_FALSE(paused.IsPlaying());
  EXPECT_TRUE(SameRotation(kept.LocalRotation(), Yaw(15), 1e-4f));
  EXPECT_FALSE(killed.IsActive());
  EXPECT_FALSE(orphan.IsActive());
  EXPECT_FALSE(completed);
  paused.Play();
  // The 15 frames before the pause and these 45 make up the full second; the 30 paused frames must
  // not count.
  RunFrames(runtime, 45);
  EXPECT_TRUE(SameRotation(decor.LocalRotation(), Yaw(60), 1e-4f));
  // Handles of ended sequences ignore calls.
  killed.Append(Tween::RotateBy(kept, {0, 60, 0}, 1)).SetLoops(-1);
  killed.Play();
  RunFrames(runtime, 30);
  EXPECT_TRUE(SameRotation(kept.LocalRotation(), Yaw(15), 1e-4f));
}

// Starts a turn from its frame hook, once.
class Starter : public Component {
 public:
  Sequence made;

 protected:
  void OnFrame() override {
    // An empty handle reports inactive, so the first frame gets past this check and later frames
    // stop here while the turn runs.
    if (made.IsActive()) return;
    made = Sequence::Create();
    made.Append(Tween::RotateBy(GetTransform(), {0, 60, 0}, 1).SetEase(Ease::Linear));
  }
};

TEST_F(TweenTest, ASequenceMadeDuringAFrameStartsOnTheNext) {
  // Made in a frame hook, or in the completion of another sequence: neither advances in the frame
  // it was made in.
  Starter& starter = decor.Owner().AddComponent<Starter>();
  Transform& chained = runtime.CreateObject("Chained").GetTransform();
  Sequence first = Sequence::Create();
  // Filled in by the callback below, which captures it by reference, so it has to outlive the
  // frames that are run.
  Sequence second;
  first.Append(Tween::RotateBy(chained, {0, 30, 0}, 0.5f).SetEase(Ease::Linear)).OnComplete([&] {
    second = Sequence::Create();
    second.Append(Tween::RotateBy(chained, {0, 60, 0}, 1).SetEase(Ease::Linear));
  });
  RunFrames(runtime, 1);
  EXPECT_TRUE(starter.made.IsActive());
  EXPECT_TRUE(SameRotation(decor.LocalRotation(), Yaw(0)));
  RunFrames(runtime, 29);
  ASSERT_TRUE(second.IsActive());
  // The first sequence ends on frame 30 and its callback makes the second. A step in that same
  // frame would already show 31 degrees, which is outside the default tolerance.
  EXPECT_TRUE(SameRotation(chained.LocalRotation(), Yaw(30)));
  RunFrames(runtime, 30);
  EXPECT_TRUE(SameRotation(chained.LocalRotation(), Yaw(60), 1e-4f));
  EXPECT_TRUE(SameRotation(decor.LocalRotation(), Yaw(59), 1e-4f));
}

}  // namespace
