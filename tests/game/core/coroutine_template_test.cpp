// The routine starters: deferred actions, the interpolation pass and its settings, stopping an item.
#include "game/core/coroutine_template.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "tests/game/game_fixture.h"
#include "tests/support/test_runtime.h"

using namespace engine;
using ::testing::ElementsAre;
using testing_support::RunFrames;

namespace {

// Starts routines on an empty component that serves only as their host, then advances the runtime
// by frames of chosen length and compares what the callbacks recorded. Frames of 0.25 seconds are
// exact in binary, so interpolated values can be compared without a tolerance.
class Host : public Component {};

class CoroutineTemplateTest : public ::testing::Test, FreshGameState {
 protected:
  Runtime runtime;
  // Must stay below runtime: members are initialised in the order they are declared, and this one
  // creates its object there.
  Host& host = runtime.CreateObject("Host").AddComponent<Host>();
  std::vector<float> values;
  int ends = 0;
  std::function<void(float)> record = [this](float v) { values.push_back(v); };
  std::function<void()> countEnd = [this] { ++ends; };
};

TEST_F(CoroutineTemplateTest, DoAfterNextFrameNeverRunsInTheFrameOfTheCall) {
  int calls = 0;
  CoroutineTemplate::DoAfterNextFrameCoroutine(&host, [&] { ++calls; });
  EXPECT_EQ(calls, 0);
  runtime.Frame(0.1f);
  EXPECT_EQ(calls, 1);
  RunFrames(runtime, 3);
  EXPECT_EQ(calls, 1);
}

TEST_F(CoroutineTemplateTest, WaitAndDoWaitsScaledSeconds) {
  int calls = 0;
  CoroutineTemplate::WaitAndDoCoroutine(&host, 0.5f, [&] { ++calls; });
  // Set after the routine has started, so the wait has to follow the scale of each frame. At half
  // speed, frames of 0.1 count 0.05: nine make 0.45 and eleven make 0.55, which avoids testing the
  // rounding at exactly 0.5.
  Time::timeScale = 0.5f;
  RunFrames(runtime, 9, 0.1f);  // 0.45 scaled seconds
  EXPECT_EQ(calls, 0);
  RunFrames(runtime, 2, 0.1f);
  EXPECT_EQ(calls, 1);
}

TEST_F(CoroutineTemplateTest, LerpAppliesFromAtOnceAndToExactlyAtTheEnd) {
  CoroutineTemplate::LerpCoroutine(&host, 1.0f, 2.0f, 4.0f, record, countEnd);
  EXPECT_THAT(values, ElementsAre(2.0f));
  RunFrames(runtime, 4, 0.25f);
  EXPECT_THAT(values, ElementsAre(2.0f, 2.5f, 3.0f, 3.5f, 4.0f));
  EXPECT_EQ(ends, 1);
}

TEST_F(CoroutineTemplateTest, LerpWithZeroTimeEndsBeforeItReturns) {
  // A negative time behaves like zero: the start value 0 is skipped and only the final 7 is
  // applied, once.
  for (float time : {0.0f, -1.0f}) {
    values.clear();
    ends = 0;
    CoroutineItem item = CoroutineTemplate::LerpCoroutine(&host, time, 0.0f, 7.0f, record, countEnd);
    EXPECT_THAT(values, ElementsAre(7.0f));
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(item.Coroutine().IsRunning()) << "still in its zero-interval wait";
    runtime.Frame(0.01f);
    EXPECT_FALSE(item.Coroutine().IsRunning());
  }
}

TEST_F(CoroutineTemplateTest, SettingsDelayPingPongAndRepeat) {
  // The delay of 0.5 takes two frames, and the pass of 0.5 takes two frames forward and two back.
  // The end callback counts once for the whole round trip, and the 0.25 between passes takes one
  // more frame.
  CoroutineTemplate::Settings settings(true, 0.5f, true, true, 0.25f, std::nullopt);
  CoroutineTemplate::LerpCoroutine(&host, 0.5f, 0.0f, 1.0f, record, countEnd, settings);
  EXPECT_THAT(values, ElementsAre(0.0f)) << "once before the delay";
  RunFrames(runtime, 2, 0.25f);  // the delay; the pass begins on its last frame
  EXPECT_THAT(values, ElementsAre(0.0f, 0.0f));
  RunFrames(runtime, 4, 0.25f);  // forward to 1, back to 0, then the interval begins
  EXPECT_THAT(values, ElementsAre(0.0f, 0.0f, 0.5f, 1.0f, 0.5f, 0.0f));
  EXPECT_EQ(ends, 1);
  RunFrames(runtime, 1, 0.25f);
  EXPECT_EQ(values.size(), 7u) << "repeat starts another pass without the delay";
}

TEST_F(CoroutineTemplateTest, StopDuringAPassAppliesNothingMoreAndSkipsOnEnd) {
  CoroutineItem item = CoroutineTemplate::LerpCoroutine(&host, 1.0f, 0.0f, 1.0f, record, countEnd);
  runtime.Frame(0.25f);
  // The second call checks that stopping a stopped item does no harm. The ten frames below last
  // 2.5 seconds, well past the end of the 1 second pass.
  item.Stop();
  item.Stop();
  const size_t applied = values.size();
  RunFrames(runtime, 10, 0.25f);
  EXPECT_EQ(values.size(), applied);
  EXPECT_EQ(ends, 0);
  EXPECT_FALSE(item.Coroutine().IsEmpty()) << "the handle stays in the item";
}

TEST_F(CoroutineTemplateTest, ChangeAlphaKeepsTheColourReadAtTheCall) {
  Graphic& graphic = runtime.CreateObject("Curtain").AddComponent<Graphic>();
  graphic.color = Color(0.2f, 0.4f, 0.6f, 1.0f);
  CoroutineTemplate::ChangeAlpha(&host, 1.0f, Ref<Graphic>(graphic), 0.0f);
  runtime.Frame(0.25f);
  // Only red, green and blue are replaced here. The fade writes the whole colour with its own
  // alpha, so its next frame overwrites the white.
  graphic.color = Color(1, 1, 1, graphic.color.a);  // someone else changes the colour mid-fade
  RunFrames(runtime, 3, 0.25f);
  EXPECT_EQ(graphic.color, Color(0.2f, 0.4f, 0.6f, 0.0f));
}

TEST_F(CoroutineTemplateTest, CopiedItemStartsAFreshRunOfTheSameRoutine) {
  int calls = 0;
  CoroutineItem first = CoroutineTemplate::DoAfterNextFrameCoroutine(&host, [&] { ++calls; });
  // The copy takes over the routine but not the running handle, so it does nothing until Start.
  // Both runs then add to the same counter, which gives 2.
  CoroutineItem copy(first);
  EXPECT_TRUE(copy.Coroutine().IsEmpty());
  copy.Start();
  runtime.Frame(0.1f);
  EXPECT_EQ(calls, 2);
}

}  // namespace
