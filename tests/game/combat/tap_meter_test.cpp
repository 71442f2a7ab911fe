// The fight's tap meter and hit counter, placed as a designer writes them: taps raise the meter to
// exactly its top, it drains to exactly 0 by itself, a tap while it is off changes nothing, its bar
// follows it while shown, and the counter's text and pop.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/animator.h"
#include "engine/core/input.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "game/combat/clicking_success.h"
#include "game/combat/clicking_success_controller.h"
#include "game/combat/fighting_success.h"
#include "tests/game/game_fixture.h"
#include "tests/game/ui/ui_scene.h"

using namespace engine;
using ui_scene::Get;

namespace {

// Loads a small screen and drives it with two kinds of frame: one that holds exactly one physics
// step, in which the meter drains, and one too short for a step, in which a tap arrives alone.
// Keeping the two apart lets the tests predict the meter's value after each. The controller
// switches the meter and its bar together, while the hit counter is switched and fed on its own.
constexpr const char* kScreen = R"({"objects": [
  {"name": "Meter", "components": {
     "ClickingSuccess": {"ContainerClickingToHide": "Meter/Visuals"},
     "ClickingSuccessController": {"currentClicking": "Meter", "currentProgressBar": "Meter/Visuals/Bar"}},
   "children": [{"name": "Visuals", "children": [
     {"name": "Bar", "components": {"UiImage": {}, "CustomProgressBarUI": {"mainProgressBar": "Meter/Visuals/Bar",
                                                                          "containerObjectToHide": "Meter/Visuals/Bar/Fill"}},
      "children": [{"name": "Fill"}]}]}]},
  {"name": "Counter", "components": {
     "Animator": {},
     "Text": {"text": "?"},
     "FightingSuccess": {"objectcontainer": "Counter/Visuals", "multiTextAnimator": "Counter", "countHitsText": "Counter"}},
   "children": [{"name": "Visuals"}]}
]})";

// FreshGameState is a base class, so it is constructed before the runtime member and destroyed
// after it.
class TapMeterTest : public ::testing::Test, FreshGameState {
 protected:
  // The screen is loaded before its components are looked up by path, and the closing step gives
  // them their first frame, which is when the counter clears the "?" written in the scene.
  TapMeterTest() {
    ui_scene::Load(runtime, kScreen);
    meter = &Get<ClickingSuccess>(runtime, "Meter");
    controller = &Get<ClickingSuccessController>(runtime, "Meter");
    bar = &Get<CustomProgressBarUI>(runtime, "Meter/Visuals/Bar");
    counter = &Get<FightingSuccess>(runtime, "Counter");
    Step();  // first frames
  }
  /// One frame with exactly one physics step.
  void Step() { runtime.Frame(Time::fixedDeltaTime); }
  /// One frame too short for a physics step, in which the finger goes down and up.
  void TapWithoutStep() {
    // Both events are queued before the frame runs, so a press already released by then must still
    // count as a tap. The tests make at most seven of these frames before a full step, 0.7 of a
    // step in total, so no drain mixes with the taps.
    Input::Push({InputEvent::Type::PointerDown, 0, {10, 10}, Key::None});
    Input::Push({InputEvent::Type::PointerUp, 0, {10, 10}, Key::None});
    runtime.Frame(Time::fixedDeltaTime / 10);
  }
  // ActiveSelf is the object's own flag, whatever its parents' state. That is why Fill can be
  // checked apart from Visuals, which contains it: the meter hides one and the bar hides the
  // other.
  bool Shown(const std::string& path) { return runtime.Find(path)->ActiveSelf(); }

  Runtime runtime;
  ClickingSuccess* meter = nullptr;
  ClickingSuccessController* controller = nullptr;
  CustomProgressBarUI* bar = nullptr;
  FightingSuccess* counter = nullptr;
};

TEST_F(TapMeterTest, OffAndHiddenUntilSwitchedOnThenShownWithItsBar) {
  EXPECT_FALSE(meter->IsTurnOn);
  EXPECT_FALSE(controller->isTurningOn);
  EXPECT_FALSE(Shown("Meter/Visuals"));
  EXPECT_FALSE(Shown("Meter/Visuals/Bar/Fill"));
  // No frame runs between a switch and its checks, so switching has to take effect inside the
  // call, for the meter, its visuals and the bar alike.
  controller->CallTurnOnclickingSuccess(true);
  EXPECT_TRUE(meter->IsTurnOn);
  EXPECT_TRUE(Shown("Meter/Visuals"));
  EXPECT_TRUE(Shown("Meter/Visuals/Bar/Fill"));
  controller->CallTurnOnclickingSuccess(false);
  EXPECT_FALSE(meter->IsTurnOn);
  EXPECT_FALSE(Shown("Meter/Visuals"));
  EXPECT_FALSE(Shown("Meter/Visuals/Bar/Fill"));
}

TEST_F(TapMeterTest, FiveTapsFillTheMeterExactlyAndItDrainsToExactlyZeroOnTheHundredAndFirstStep) {
  controller->CallTurnOnclickingSuccess(true);
  for (int tap = 1; tap <= 5; ++tap) {
    TapWithoutStep();
    EXPECT_FLOAT_EQ(meter->ValueSuccessClicking, 0.2f * static_cast<float>(tap)) << "tap " << tap;
  }
  // Compared exactly, unlike the values on the way up, because the top is a limit and not just the
  // sum of five times 0.2.
  EXPECT_EQ(meter->ValueSuccessClicking, 1.0f);
  TapWithoutStep();
  EXPECT_EQ(meter->ValueSuccessClicking, 1.0f) << "the sixth tap stays at the top";

  // A full meter loses about 0.01 a step, so 100 steps should empty it, but rounding leaves a tiny
  // positive rest. Step 101 takes more than that rest, and the value must stop at exactly 0
  // instead of going negative.
  for (int step = 1; step <= 100; ++step) {
    Step();
    EXPECT_FLOAT_EQ(bar->targetBarState(), meter->ValueSuccessClicking) << "the bar follows, step " << step;
  }
  EXPECT_GT(meter->ValueSuccessClicking, 0) << "a single-precision remainder after 100 steps";
  EXPECT_LT(meter->ValueSuccessClicking, 1e-5f);
  Step();
  EXPECT_EQ(meter->ValueSuccessClicking, 0.0f);
  Step();
  EXPECT_EQ(meter->ValueSuccessClicking, 0.0f) << "never below the bottom";
}

TEST_F(TapMeterTest, WhileOffTapsAndStepsLeaveTheValueAsTheMeterWasLeft) {
  controller->CallTurnOnclickingSuccess(true);
  TapWithoutStep();
  TapWithoutStep();
  controller->CallTurnOnclickingSuccess(false);
  const float kept = meter->ValueSuccessClicking;
  EXPECT_FLOAT_EQ(kept, 0.4f);
  // Each pass offers both a tap, worth 0.2, and a drain step of about 0.01. The two cannot cancel
  // out, so a change from either would show in the exact comparison below.
  for (int frame = 0; frame < 5; ++frame) {
    TapWithoutStep();
    Step();
  }
  EXPECT_EQ(meter->ValueSuccessClicking, kept);
  controller->CallTurnOnclickingSuccess(true);
  EXPECT_EQ(meter->ValueSuccessClicking, kept) << "switching on does not reset it";
}

TEST_F(TapMeterTest, SeveralTapsInOneFrameCountOnce) {
  controller->CallTurnOnclickingSuccess(true);
  // All three presses wait in the queue for a single frame. The meter gains 0.2 and not 0.6, since
  // it asks once a frame whether there was a press.
  for (int tap = 0; tap < 3; ++tap) {
    Input::Push({InputEvent::Type::PointerDown, 0, {10, 10}, Key::None});
    Input::Push({InputEvent::Type::PointerUp, 0, {10, 10}, Key::None});
  }
  runtime.Frame(Time::fixedDeltaTime / 10);
  EXPECT_FLOAT_EQ(meter->ValueSuccessClicking, 0.2f);
}

TEST_F(TapMeterTest, TheFirstFingerTapsLikeTheMouse) {
  controller->CallTurnOnclickingSuccess(true);
  // No TouchUp follows, so finger 0 stays down through all three frames. They add up to 0.3 of a
  // step, so a drain cannot hide a wrongly counted tap.
  Input::Push({InputEvent::Type::TouchDown, 0, {10, 10}, Key::None});
  runtime.Frame(Time::fixedDeltaTime / 10);
  EXPECT_FLOAT_EQ(meter->ValueSuccessClicking, 0.2f);
  runtime.Frame(Time::fixedDeltaTime / 10);
  EXPECT_FLOAT_EQ(meter->ValueSuccessClicking, 0.2f) << "a finger resting is no new tap";
  Input::Push({InputEvent::Type::TouchDown, 1, {20, 10}, Key::None});
  runtime.Frame(Time::fixedDeltaTime / 10);
  EXPECT_FLOAT_EQ(meter->ValueSuccessClicking, 0.2f) << "a second finger is not the primary pointer";
}

TEST_F(TapMeterTest, TheHitCounterIsEmptyAtZeroAndShowsThePrefixedCountWithOnePopPerChange) {
  Text& label = Get<Text>(runtime, "Counter");
  Animator& animator = Get<Animator>(runtime, "Counter");
  // Counts over the animator's whole history, so the totals below are cumulative: 1, then 2, then
  // still 2 when the counter returns to 0.
  auto pops = [&] {
    int count = 0;
    for (const AnimatorRecord& record : animator.History()) count += record.parameter == "IsIncrement";
    return count;
  };
  EXPECT_EQ(label.text, "") << "the first frame cleared the designer's text";
  EXPECT_EQ(pops(), 0);
  EXPECT_FALSE(Shown("Counter/Visuals"));
  EXPECT_EQ(counter->countOfHits(), 0);

  counter->CallTurnOn(true);
  EXPECT_TRUE(Shown("Counter/Visuals"));
  // The argument is added to the count, giving 1, then 1 + 11 = 12, then 12 - 12 = 0. The label
  // changes within the call, as no frame runs in between.
  counter->IncrementHits(1);
  EXPECT_EQ(label.text, "x1");
  EXPECT_EQ(pops(), 1);
  counter->IncrementHits(11);
  EXPECT_EQ(label.text, "x12");
  EXPECT_EQ(pops(), 2);
  counter->IncrementHits(-12);
  EXPECT_EQ(label.text, "") << "back at 0: empty and no pop";
  EXPECT_EQ(pops(), 2);
}

}  // namespace
