// A screen element's animator played as scale: "IsShow" pops it in from nothing past its size and back,
// "IsIncrementing" throbs it while it holds, and neither leaves the element off its own size.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/ui/ui_scale_animation.h"
#include "tests/game/game_fixture.h"
#include "tests/game/ui/ui_scene.h"
#include "tests/support/test_runtime.h"

using namespace engine;
using testing_support::kFrame;

namespace {

class UiScaleAnimationTest : public ::testing::Test, FreshGameState {
 protected:
  // Number has a z scale of 3 so that a look writing one value to all three axes would show. Its
  // trigger is left unset and is then "IsShow"; Counter names "IsIncrement" instead and starts its
  // bump from 1 rather than 0.
  UiScaleAnimationTest() {
    ui_scene::Load(runtime, R"({"objects": [
      {"name": "Number", "scale": [1, 1, 3], "components": {
         "Animator": {},
         "UiScaleAnimation": {"showDuration": 0.3, "showOvershoot": 1.25, "pulseAmount": 0.15,
                              "pulsePeriod": 0.24, "pulseFade": 0.08}}},
      {"name": "Counter", "components": {
         "Animator": {},
         "UiScaleAnimation": {"showTrigger": "IsIncrement", "showFrom": 1, "showOvershoot": 1.3, "showDuration": 0.25}}},
      {"name": "Prompt", "components": {
         "Animator": {},
         "UiScaleAnimation": {"showDuration": 0.3, "showOvershoot": 1.25, "pulseAmount": 0.1, "pulsePeriod": 0.5,
                              "pulseFade": 0.1, "popOnShow": true, "pulseWhileShown": true, "realTime": true}}}
    ]})");
    animator = &ui_scene::Get<Animator>(runtime, "Number");
    look = &ui_scene::Get<UiScaleAnimation>(runtime, "Number");
    // One frame before any trigger, so that the tests start with Number at rest.
    runtime.Frame(kFrame);
  }
  float Scale() const { return look->GetTransform().LocalScale().x; }
  /// The scale after each of `frames` frames.
  std::vector<float> Play(int frames) {
    std::vector<float> scales;
    for (int i = 0; i < frames; ++i) {
      runtime.Frame(kFrame);
      scales.push_back(Scale());
      EXPECT_EQ(look->GetTransform().LocalScale().y, Scale()) << "the element keeps its proportions";
    }
    return scales;
  }

  Runtime runtime;
  Animator* animator = nullptr;
  UiScaleAnimation* look = nullptr;
};

TEST_F(UiScaleAnimationTest, ShowPopsTheElementInFromNothingPastItsSizeAndSettlesAtIt) {
  EXPECT_EQ(Scale(), 1) << "at rest before any reveal";
  animator->SetTrigger("IsShow");
  // Thirty frames are 0.5 s, past the end of the 0.3 s pop. The peak is checked with a margin
  // because frames sample the curve and may fall either side of its top.
  const std::vector<float> scales = Play(30);
  EXPECT_FALSE(animator->IsTriggerPending("IsShow"));
  EXPECT_EQ(scales.front(), 0) << "the frame it is asked for, the element is not there yet";
  const auto peak = std::max_element(scales.begin(), scales.end());
  EXPECT_NEAR(*peak, 1.25f, 0.02f);
  EXPECT_TRUE(std::is_sorted(scales.begin(), peak)) << "it grows without a stutter";
  // More than 5 means the seventh frame or later, 0.1 s after the first.
  EXPECT_GT(peak - scales.begin(), 5) << "and takes a while to grow";
  EXPECT_EQ(scales.back(), 1) << "then settles exactly at its size (0.3 s is 18 frames)";
  EXPECT_EQ(look->GetTransform().LocalScale().z, 3) << "depth is not the screen's business";

  animator->SetTrigger("IsShow");
  EXPECT_EQ(Play(1).front(), 0) << "a second reveal pops again";
}

TEST_F(UiScaleAnimationTest, TheElementThrobsWhileIncrementingAndComesBackToItsSizeAfter) {
  animator->SetBool("IsIncrementing", true);
  const std::vector<float> throbbing = Play(60);
  // The first 10 frames (0.17 s) are left out so that the 0.08 s pulseFade is over. The other 50
  // span about three and a half periods of 14.4 frames, so both the low and the high of the throb
  // are seen.
  const auto [low, high] = std::minmax_element(throbbing.begin() + 10, throbbing.end());
  EXPECT_GE(*low, 1) << "a throb only ever grows the element";
  EXPECT_LT(*low, 1.02f) << "and comes back to its size in each period";
  EXPECT_NEAR(*high, 1.15f, 0.01f);

  animator->SetBool("IsIncrementing", false);
  // Twelve frames are 0.2 s, against a fade of 0.08 s. The bound of 1.16 is just above the 1.15
  // peak: letting go must not make the throb jump.
  const std::vector<float> after = Play(12);
  EXPECT_EQ(after.back(), 1) << "the throb dies away within its fade";
  EXPECT_TRUE(std::all_of(after.begin(), after.end(), [](float s) { return s >= 1 && s < 1.16f; }));
}

TEST_F(UiScaleAnimationTest, TriggersItDoesNotPlayAreDroppedAndFrozenTimeHoldsThePose) {
  animator->SetTrigger("IsIncrement");
  Play(1);
  EXPECT_FALSE(animator->IsTriggerPending("IsIncrement")) << "a stale trigger could fire much later";
  EXPECT_EQ(Scale(), 1);

  animator->SetTrigger("IsShow");
  // Six frames are a third of the 0.3 s pop, so it is stopped while still on the move.
  Play(6);
  const float mid = Scale();
  ASSERT_GT(mid, 0);
  ASSERT_LT(mid, 1.25f);
  Time::timeScale = 0;
  Play(10);
  // timeScale belongs to the whole process, so it goes back to 1 before the check. No frame runs
  // between here and the switching off, so the pop is still at mid and 30 running frames would
  // have carried it to 1.
  Time::timeScale = 1;
  EXPECT_EQ(Scale(), mid) << "a frozen game time holds the pop where it is";
  look->SetEnabled(false);
  Play(30);
  EXPECT_EQ(Scale(), mid) << "a switched-off look leaves the element where it was";
}

TEST_F(UiScaleAnimationTest, ACounterBumpsFromItsSizeOnItsOwnTrigger) {
  Animator& counter = ui_scene::Get<Animator>(runtime, "Counter");
  const Transform& transform = ui_scene::Get<UiScaleAnimation>(runtime, "Counter").GetTransform();
  counter.SetTrigger("IsShow");
  runtime.Frame(kFrame);
  EXPECT_EQ(transform.LocalScale().x, 1) << "not its trigger";
  counter.SetTrigger("IsIncrement");
  // Both start outside the range of the bump, so the first frame replaces them. Twenty frames
  // cover the 0.25 s bump, which is 15, and leave 5 to show that it settles at 1.
  float low = 10, high = 0;
  for (int i = 0; i < 20; ++i) {
    runtime.Frame(kFrame);
    low = std::min(low, transform.LocalScale().x);
    high = std::max(high, transform.LocalScale().x);
  }
  EXPECT_EQ(low, 1) << "a bump never shrinks the total";
  EXPECT_NEAR(high, 1.3f, 0.02f);
  EXPECT_EQ(transform.LocalScale().x, 1);
}

TEST_F(UiScaleAnimationTest, APromptPopsInWheneverItIsShownAndThrobsInRealTimeWhileItStays) {
  SceneObject& prompt = ui_scene::Get<UiScaleAnimation>(runtime, "Prompt").Owner();
  const Transform& transform = prompt.GetTransform();
  auto scales = [&](int frames) {
    std::vector<float> seen;
    for (int i = 0; i < frames; ++i) {
      runtime.Frame(kFrame);
      seen.push_back(transform.LocalScale().x);
    }
    return seen;
  };
  // Hiding and showing again sets the start of the pop; the 18 frames after it are the 0.3 s of
  // showDuration.
  prompt.SetActive(false);
  runtime.Frame(kFrame);
  prompt.SetActive(true);
  const std::vector<float> shown = scales(18);
  EXPECT_LT(shown.front(), 0.3f) << "shown, it grows out of nothing";
  EXPECT_GT(*std::max_element(shown.begin(), shown.end()), 1.2f) << "past its size";

  // Slow motion all but stops the game's clock; the prompt's throb goes on in real seconds.
  Time::timeScale = 0.03f;
  // Sixty frames are 1 s of real time, two periods of 0.5 s, but just 0.03 s of game time, too
  // little for a throb on the game's clock to reach its height.
  const std::vector<float> frozen = scales(60);
  Time::timeScale = 1;
  const auto [low, high] = std::minmax_element(frozen.begin(), frozen.end());
  EXPECT_LT(*low, 1.02f) << "a throb comes back to the prompt's size";
  EXPECT_NEAR(*high, 1.1f, 0.01f) << "and swells by pulseAmount, without any bool set";

  prompt.SetActive(false);
  runtime.Frame(kFrame);
  prompt.SetActive(true);
  EXPECT_LT(scales(1).front(), 0.3f) << "shown again, it pops in again";
}

}  // namespace
