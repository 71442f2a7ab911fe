// The smoothed bars (their easing, clamping and hiding), the level bar's label, and the plain bar
// with its percentage text.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/ui/custom_progress_bar_ui.h"
#include "game/ui/level_ui.h"
#include "game/ui/lvl_progress_bar.h"
#include "game/ui/progress_bar.h"
#include "tests/game/game_fixture.h"
#include "tests/game/ui/ui_scene.h"

using namespace engine;
using ui_scene::Get;

namespace {

// Feeds values to the progress bars, runs frames of one physics step each and compares the target,
// the fraction shown and the image's fill. Setting a value on a smoothed bar fixes the target at
// once, while the fraction shown follows over the next steps. The fixture loads a small scene in
// which the bar fills the image on its own object; the level bar gets scenes of its own, because
// its label is written at creation. The last test covers a separate bar that updates its image and
// text within the call and needs no frames.
class ProgressBarTest : public ::testing::Test, FreshGameState {
 protected:
  // The two fills, 0.7 and 0.3, differ from each other and from 0 and 1, so a test can tell an
  // image that was never written from one that was. References in the scene text are object names.
  ProgressBarTest() {
    ui_scene::Load(runtime, R"({"objects": [
      {"name": "Bar", "components": {
        "UiImage": {"fillAmount": 0.7},
        "CustomProgressBarUI": {"mainProgressBar": "Bar", "backProgressBar": "Back", "containerObjectToHide": "Container"}}},
      {"name": "Back", "components": {"UiImage": {"fillAmount": 0.3}}},
      {"name": "Container"}
    ]})");
    bar = &Get<CustomProgressBarUI>(runtime, "Bar");
    fill = &Get<UiImage>(runtime, "Bar");
  }
  /// One frame with exactly one physics step.
  void Step() { runtime.Frame(Time::fixedDeltaTime); }

  Runtime runtime;
  CustomProgressBarUI* bar = nullptr;
  UiImage* fill = nullptr;
};

TEST_F(ProgressBarTest, EasesGeometricallyFromTheShownValueForATenthOfASecond) {
  EXPECT_EQ(bar->currentBarState(), 0);
  EXPECT_EQ(bar->maxValueState(), 1);
  EXPECT_EQ(fill->fillAmount, 0.7f) << "the scene's fill stays until the first value";
  // The call itself runs the first pass, at t = 0, so the fill drops from the scene's 0.7 to the
  // bar's own 0 before any frame.
  bar->SetProgressBarValue(1);
  EXPECT_EQ(bar->targetBarState(), 1);
  EXPECT_EQ(fill->fillAmount, 0) << "the first pass shows where the bar is";
  // t = 0.2, 0.4, 0.6, 0.8, each pass moving from the value already shown. Five single-precision
  // steps of 0.2 add up to just under 1, so a last pass lands on the target; then the easing ends.
  for (float value : {0.2f, 0.52f, 0.808f, 0.9616f, 1.0f, 1.0f, 1.0f}) {
    Step();
    EXPECT_NEAR(bar->currentBarState(), value, 1e-5f);
    EXPECT_EQ(fill->fillAmount, bar->currentBarState());
  }
  EXPECT_EQ(Get<UiImage>(runtime, "Back").fillAmount, 0.3f) << "the backdrop is never touched";
}

TEST_F(ProgressBarTest, ValuesOutsideTheScaleShowAFullOrEmptyBar) {
  struct Case {
    float max, value, target;
  };
  // The target is value / max held between 0 and 1: 3 of 4 gives 0.75, while 9 of 4 would be 2.25
  // and becomes 1.
  const Case cases[] = {{1, 1.7f, 1}, {1, -0.3f, 0}, {1, 0.25f, 0.25f}, {4, 3, 0.75f}, {4, 9, 1}, {4, -1, 0}};
  for (const Case& c : cases) {
    bar->SetMaxValues(c.max);
    bar->SetProgressBarValue(c.value);
    EXPECT_EQ(bar->targetBarState(), c.target) << c.value << " of " << c.max;
  }
  // Ten steps outlast a whole easing, and the last case above left the target at 0.
  for (int i = 0; i < 10; ++i) Step();
  EXPECT_EQ(fill->fillAmount, 0) << "a negative value eases to an empty bar";
}

TEST_F(ProgressBarTest, ANewValueEasesOnFromTheFractionShown) {
  bar->SetProgressBarValue(1);
  Step();
  Step();
  const float shown = bar->currentBarState();  // 0.52
  bar->SetProgressBarValue(0);
  EXPECT_EQ(bar->currentBarState(), shown) << "restarting does not jump to the old target";
  Step();
  EXPECT_NEAR(bar->currentBarState(), shown * 0.8f, 1e-5f);
  Step();
  // The new easing starts again at t = 0.2, so 0.52 goes to 0.416 and then to 0.2496. An old
  // easing still running would write the value a second time in each step and miss these numbers.
  EXPECT_NEAR(bar->currentBarState(), shown * 0.8f * 0.6f, 1e-5f) << "one easing at a time, the old one stopped";
}

TEST_F(ProgressBarTest, FedEveryStepTheBarStaysCloseToTheTarget) {
  for (int i = 1; i <= 50; ++i) {
    // Every call restarts the easing, so each step is a first one with t = 0.2 and the bar never
    // catches up. The gap g becomes 0.8 × (g + 0.02): 0.016 after the first step, then rising
    // towards 0.08 without passing it, so the bound holds from the start.
    bar->SetProgressBarValue(static_cast<float>(i) / 50);
    Step();
    // Each step closes a fifth of the gap while the target moves on by 0.02: the gap settles at 0.08.
    EXPECT_NEAR(bar->currentBarState(), bar->targetBarState(), 0.081f) << "step " << i;
  }
}

TEST_F(ProgressBarTest, HidingSwitchesTheContainer) {
  SceneObject& container = *runtime.Find("Container");
  bar->ToHideProgressBar(true);
  EXPECT_FALSE(container.ActiveSelf());
  bar->ToHideProgressBar(false);
  EXPECT_TRUE(container.ActiveSelf());
}

TEST_F(ProgressBarTest, AHiddenBarKeepsItsTargetAndEasesOnceFedVisible) {
  bar->Owner().SetActive(false);
  bar->SetProgressBarValue(0.5f);
  EXPECT_EQ(bar->targetBarState(), 0.5f);
  bar->Owner().SetActive(true);
  // The value has to be given again, since the first call reached an inactive object and only set
  // the target. One step then shows 0.5 × 0.2 = 0.1, which proves that nothing moved while the bar
  // was hidden.
  bar->SetProgressBarValue(0.5f);
  Step();
  EXPECT_NEAR(bar->currentBarState(), 0.1f, 1e-5f);
}

// Has no runtime of its own, so that a test can set the level number before the scene is created.
class LvlProgressBarTest : public ::testing::Test, FreshGameState {};

TEST_F(LvlProgressBarTest, WritesTheCurrentLevelAtCreationWhenItHasALabel) {
  Varnel::UI::LevelUI::CurrentLvl = 7;
  Runtime runtime;
  ui_scene::Load(runtime, R"({"objects": [
    {"name": "Labelled", "components": {"UiImage": {}, "Text": {"text": "?"},
                                        "LvlProgressBar": {"mainProgressBar": "Labelled", "lvlText": "Labelled"}}},
    {"name": "Plain", "components": {"UiImage": {"fillAmount": 0.4},
                                     "LvlProgressBar": {"mainProgressBar": "Plain", "containerObjectToHide": null}}}
  ]})");
  EXPECT_EQ(Get<Text>(runtime, "Labelled").text, "7");
  Varnel::UI::LevelUI::CurrentLvl = 8;
  runtime.Frame(Time::fixedDeltaTime);
  EXPECT_EQ(Get<Text>(runtime, "Labelled").text, "7") << "written once, at creation";

  LvlProgressBar& plain = Get<LvlProgressBar>(runtime, "Plain");
  plain.ToHideProgressBar(true);
  EXPECT_TRUE(plain.Owner().ActiveSelf()) << "without a container hiding does nothing";
  plain.SetProgressBarValue(1);
  runtime.Frame(Time::fixedDeltaTime);
  // The easing starts from the bar's own 0, not from the scene's fill of 0.4: one step gives 0.2,
  // where starting at 0.4 would give 0.52.
  EXPECT_NEAR(Get<UiImage>(runtime, "Plain").fillAmount, 0.2f, 1e-5f) << "without a label it is the plain bar";
}

TEST(VarnelProgressBarTest, ShowsAPercentageOrACount) {
  Runtime runtime;
  SceneObject& object = runtime.CreateObject("Demo");
  Varnel::UI::ProgressBar& bar = object.AddComponent<Varnel::UI::ProgressBar>();
  UiImage& image = object.AddComponent<UiImage>();
  Text& text = object.AddComponent<Text>();
  bar.bar = &image;
  bar.text = &text;

  struct Case {
    float progress;
    const char* label;
  };
  // Each fraction is exact in binary, so fill and label can be compared without a tolerance; 0.125
  // also shows that a decimal is kept when needed.
  for (const Case& c : {Case{0.25f, "25 %"}, Case{0.5f, "50 %"}, Case{0, "0 %"}, Case{0.125f, "12.5 %"}}) {
    bar.SetProgress(c.progress);
    EXPECT_EQ(image.fillAmount, c.progress);
    EXPECT_EQ(text.text, c.label);
  }
  // With two arguments the fill is done / total, here 3 / 4, but the label receives the raw
  // counts: {0} is the count done and {1} the total.
  bar.SetProgress(3, 4);
  EXPECT_EQ(image.fillAmount, 0.75f);
  EXPECT_EQ(text.text, "3 %") << "the default format shows only the count done";
  bar.format = "{0}/{1}";
  bar.SetProgress(2, 5);
  EXPECT_EQ(text.text, "2/5");
  bar.SetProgress(1, 0);
  EXPECT_EQ(image.fillAmount, 0) << "an empty count shows an empty bar, not a division by zero";
  // Set back before Reset, which writes its zero through the format in force.
  bar.format = "{0} %";
  bar.Reset();
  EXPECT_EQ(image.fillAmount, 0);
  EXPECT_EQ(text.text, "0 %");
}

}  // namespace
