// The damage flash: the overlay's colour fades towards the warning colour, the fade back starts
// 0.1 s later and wins, every uninterrupted flash ends at the resting colour, and a new hit restarts
// the flash from the colour shown at that moment.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/ui/ui_image.h"
#include "game/feel/image_change_color.h"
#include "game/feel/ui_take_damage.h"
#include "tests/game/game_fixture.h"

using namespace engine;

namespace {

constexpr Color kRest{1, 0.1f, 0.1f, 0};
constexpr Color kWarning{1, 0.1f, 0.1f, 0.5f};

class DamageFlashTest : public ::testing::Test, FreshGameState {
 protected:
  DamageFlashTest() {
    SceneObject& overlay = runtime.CreateObject("Damage Overlay");
    image = &overlay.AddComponent<UiImage>();
    image->color = kRest;
    changer = &overlay.AddComponent<ImageChangeColor>();
    changer->currentImage = image;
    changer->targetColor = kWarning;
    handle = &overlay.AddComponent<UiTakeDamage>();
    handle->currentImageChanger = changer;
    Step();  // the first frame takes the resting colour
  }

  /// One frame with exactly one physics step; returns the overlay's alpha after it.
  float Step() {
    runtime.Frame(Time::fixedDeltaTime);
    return image->color.a;
  }

  Runtime runtime;
  UiImage* image = nullptr;
  ImageChangeColor* changer = nullptr;
  UiTakeDamage* handle = nullptr;
};

TEST_F(DamageFlashTest, FadesInThenTheFadeBackStartsAfterATenthAndEndsAtRest) {
  EXPECT_EQ(changer->defaultColor, kRest);
  LogCapture log;
  handle->CallTakeDamage();
  EXPECT_EQ(log.Count("SmoothChangeColor _endColor = RGBA(1.000, 0.100, 0.100, 0.500)"), 1);
  EXPECT_EQ(image->color.a, 0) << "the first write is the start colour";

  std::vector<float> alphas;
  int backStep = -1;
  for (int step = 1; step <= 120; ++step) {
    alphas.push_back(Step());
    if (backStep < 0 && alphas.back() == kWarning.a) backStep = step;
    if (backStep < 0) {
      EXPECT_NEAR(alphas.back(), 0.5f * 0.012f * static_cast<float>(step), 1e-5f) << step;
    }
  }
  ASSERT_GT(backStep, 0) << "the fade back starts from the warning colour itself";
  const float backAt = 0.02f * static_cast<float>(backStep);
  EXPECT_GE(backAt + 1e-4f, 0.1f);
  EXPECT_LT(backAt, 0.1f + 0.02f + 1e-4f) << "the fade back starts on the first frame after 0.1 s";

  // From there on the fade back wins every step, although the first fade still writes until its end.
  for (int j = 1; j < 84; ++j)
    EXPECT_NEAR(alphas[static_cast<size_t>(backStep + j - 1)], 0.5f * (1 - 0.012f * static_cast<float>(j)), 1e-5f)
        << "step " << j << " of the fade back";
  // 84 interpolated writes, one physics step apart, then exactly the resting colour.
  EXPECT_GT(alphas[static_cast<size_t>(backStep + 83 - 1)], 0);
  for (size_t i = static_cast<size_t>(backStep + 84 - 1); i < alphas.size(); ++i) EXPECT_EQ(alphas[i], 0) << i;
  EXPECT_EQ(image->color, kRest);
}

TEST_F(DamageFlashTest, ASecondHitRestartsFromTheColourShownAndStopsTheEarlierFades) {
  handle->CallTakeDamage();
  for (int i = 0; i < 30; ++i) Step();
  const float shown = image->color.a;
  ASSERT_GT(shown, 0.2f);
  ASSERT_LT(shown, 0.5f);
  handle->CallTakeDamage();
  EXPECT_EQ(image->color.a, shown) << "the new flash starts where the old one was";
  EXPECT_NEAR(Step(), shown + (0.5f - shown) * 0.012f, 1e-5f) << "rising again, no old fade pulls it down";
  for (int i = 0; i < 200; ++i) Step();
  EXPECT_EQ(image->color, kRest);
}

TEST_F(DamageFlashTest, AFlashToTheRestingColourChangesNothingButStillLogs) {
  changer->targetColor = kRest;
  LogCapture log;
  handle->CallTakeDamage();
  EXPECT_TRUE(log.Contains("SmoothChangeColor _endColor = "));
  for (int i = 0; i < 100; ++i) EXPECT_EQ(Step(), 0);
  EXPECT_EQ(image->color, kRest);
}

TEST_F(DamageFlashTest, TheOneWayChangeEndsExactlyAtTheWarningColour) {
  handle->CallTakeDamage();
  for (int i = 0; i < 3; ++i) Step();
  changer->CallToChangeColor();  // stops the flash: no fade back
  for (int i = 0; i < 100; ++i) Step();
  EXPECT_EQ(image->color, kWarning);
}

TEST_F(DamageFlashTest, TheRestingColourIsTheOneOfTheFirstFrame) {
  image->color = Color(0, 0, 1, 0.2f);  // changed after the first frame: not picked up
  handle->CallTakeDamage();
  for (int i = 0; i < 200; ++i) Step();
  EXPECT_EQ(image->color, kRest);
}

}  // namespace
